// A red-light zone of a Career level: raises the flag when the car drives into it. The zone
// knows nothing of the lights; it is switched on only while its light shows red.
// Its statics are shared across the game and outlive scene loads.
#pragma once

#include "platform/component.h"
#include "platform/contact.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace bay {

class RedLightZone : public Component {
public:
  static inline bool kirmizi = false;  // the car ran a red light

  static void describe(Describe<RedLightZone>& d) { d.staticField("kirmizi", &kirmizi); }

  void onStart() override { kirmizi = false; }
  void onTriggerEnter(const Contact& c) override {
    if (c.other && c.other->compareTag("Player")) kirmizi = true;
  }
};

}  // namespace bay
