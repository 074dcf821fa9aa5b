#include "controls/arrow_steering.h"

#include "controls/steering_wheel.h"
#include "platform/time.h"

namespace bay {

void ArrowSteering::onStart() {
  // Arrows held in the last scene are not held here; a return under way goes on.
  sag_deger = false;
  sol_deger = false;
}

void ArrowSteering::onFrame() { steerArrows(time().frameTime()); }

void ArrowSteering::steerArrows(float dt) {
  float& angle = SteeringWheel::wheelAngle;
  const float d = kTurnRate * dt;
  if (sol_deger) {
    angle += d;
    if (angle > 500.0f) angle = 500.0f;
  } else if (sol_deger2) {
    angle -= d;
    if (angle < 0.0f) {
      angle = 0.0f;
      sol_deger2 = false;
    }
  }
  if (sag_deger) {
    angle -= d;
    if (angle < -500.0f) angle = -500.0f;
  } else if (sag_deger2) {
    angle += d;
    if (angle > 0.0f) {
      angle = 0.0f;
      sag_deger2 = false;
    }
  }
}

}  // namespace bay
