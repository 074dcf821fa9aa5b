// Steering with the left and right arrow buttons: a held arrow turns the wheel angle at 900
// degrees a second up to full lock, a released one brings it back to the middle as fast.
// Its statics are the run's (RunSession::drive); the control panel's Sol, Sag and their releases
// write them.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"
#include "state/run_session.h"

namespace bay {

class ArrowSteering : public Component {
public:
  static inline bool& sol_deger = session.drive.leftArrow;        // left arrow held
  static inline bool& sol_deger2 = session.drive.leftReturning;   // left arrow released, wheel returning
  static inline bool& sag_deger = session.drive.rightArrow;       // right arrow held
  static inline bool& sag_deger2 = session.drive.rightReturning;  // right arrow released, wheel returning

  static constexpr float kTurnRate = 900.0f;  // degrees of wheel angle per second

  static void describe(Describe<ArrowSteering>& d) {
    d.staticField("sol_deger", &sol_deger)
        .staticField("sol_deger2", &sol_deger2)
        .staticField("sag_deger", &sag_deger)
        .staticField("sag_deger2", &sag_deger2);
  }

  void onStart() override;
  void onFrame() override;
  // One frame of the arrows' steering over `dt` seconds.
  static void steerArrows(float dt);
  // An arrow is held, or the wheel is on its way back from one.
  static bool steering() { return sol_deger || sag_deger || sol_deger2 || sag_deger2; }
};

}  // namespace bay
