// On the player's car: raises the crash flag when the car hits an obstacle or a traffic car.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "state/run_session.h"

namespace bay {

class CrashDetector : public Component {
public:
  // The flag is the run's (RunSession::results.crashed), cleared when the run starts.
  static void describe(Describe<CrashDetector>& d) { d.staticField("gameOver", &session.results.crashed); }

  void onCollisionEnter(const Contact& c) override {
    // Free drive records no crash.
    if (session.mode != GameMode::Free && c.other &&
        (c.other->compareTag("engel") || c.other->compareTag("TrafficCar")))
      session.results.crashed = true;
  }
};

}  // namespace bay
