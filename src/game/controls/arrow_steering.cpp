#include "controls/arrow_steering.h"

#include <cmath>

#include "controls/steering_wheel.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/vehicle_controller.h"

namespace bay {

float ArrowSteering::carSpeedKmh(Scene& scene, const SteeringFeel& feel) {
  // Only a lock that shrinks with speed needs the car.
  if (feel.lockAtSpeed >= 1.0f) return 0.0f;
  const VehicleController* car = scene.findComponent<VehicleController>();
  return car ? std::fabs(car->speed()) * 3.6f : 0.0f;
}

void ArrowSteering::onStart() {
  // Arrows held in the last scene are not held here; a return under way goes on.
  sag_deger = false;
  sol_deger = false;
  buttonFeel = SteeringFeel::read(store(), SteerScheme::Arrows);
}

void ArrowSteering::onFrame() {
  steerArrows(time().frameTime(), buttonFeel, carSpeedKmh(scene(), buttonFeel));
}

// The arrows move the input's travel (degrees up to full lock) at a steady rate; the feel's
// curve and the lock at this speed turn it into the wheel angle. Whatever else set the angle
// (a result, the tilt, the wheel) is taken up from where it is.
void ArrowSteering::steerArrows(float dt, const SteeringFeel& feel, float speedKmh) {
  float& angle = SteeringWheel::wheelAngle;
  const float lock = feel.lockAt(speedKmh);
  const float full = SteeringFeel::kFullLock;
  float p = feel.unshape(angle, lock);
  const float d = kTurnRate * feel.sensitivity * dt;
  const float back = kTurnRate * feel.returnRate * dt;
  if (sol_deger) {
    p += d;
    if (p > full) p = full;
  } else if (sol_deger2) {
    p -= back;
    if (p < 0.0f) {
      p = 0.0f;
      sol_deger2 = false;
    }
  }
  if (sag_deger) {
    p -= d;
    if (p < -full) p = -full;
  } else if (sag_deger2) {
    p += back;
    if (p > 0.0f) {
      p = 0.0f;
      sag_deger2 = false;
    }
  }
  angle = feel.shape(p, lock);
}

}  // namespace bay
