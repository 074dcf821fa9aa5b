// A red-light zone of a Career level: raises the flag when the car drives into it. The zone
// knows nothing of the lights; it is switched on only while its light shows red.
// Its flag is the run's (RunSession::results.redLight), cleared when the run starts.
#pragma once

#include "platform/component.h"
#include "platform/contact.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "state/run_session.h"

namespace bay {

class RedLightZone : public Component {
public:
  static void describe(Describe<RedLightZone>& d) { d.staticField("kirmizi", &session.results.redLight); }

  void onTriggerEnter(const Contact& c) override {
    if (c.other && c.other->compareTag("Player")) session.results.redLight = true;
  }
};

}  // namespace bay
