// Steering with the left and right arrow buttons: a held arrow turns the wheel angle at 900
// degrees a second up to full lock, a released one brings it back to the middle as fast, both
// scaled by the player's steering feel, which can also ease the start and take lock away at speed.
// Its statics are the run's (RunSession::drive); the control panel's Sol, Sag and their releases
// write them.
#pragma once

#include "controls/steering_feel.h"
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

  // The arrow buttons' feel and the desktop keys', read from the store as each starts.
  static inline SteeringFeel buttonFeel = SteeringFeel::defaults(SteerScheme::Arrows);
  static inline SteeringFeel keyFeel = SteeringFeel::defaults(SteerScheme::Keys);

  static void describe(Describe<ArrowSteering>& d) {
    d.staticField("sol_deger", &sol_deger)
        .staticField("sol_deger2", &sol_deger2)
        .staticField("sag_deger", &sag_deger)
        .staticField("sag_deger2", &sag_deger2);
  }

  void onStart() override;
  void onFrame() override;
  // One frame of the arrows' steering over `dt` seconds, with `feel`, the car at `speedKmh`.
  static void steerArrows(float dt, const SteeringFeel& feel, float speedKmh);
  // The player's car's speed where `feel` needs it (0 where its lock does not change with speed).
  static float carSpeedKmh(Scene& scene, const SteeringFeel& feel);
  // An arrow is held, or the wheel is on its way back from one.
  static bool steering() { return sol_deger || sag_deger || sol_deger2 || sag_deger2; }
};

}  // namespace bay
