/*
 * Limits resets with a flag that a timed routine raises again, and bounds the neutral throttle.
 */
#include "driving/car_controller.h"

#include <algorithm>
#include <cmath>

namespace bay {

void CarController::onStart() {
  VehicleController::onStart();
  resetLimiter = true;
}

void CarController::clampInputs() {
  VehicleController::clampInputs();
  // std::clamp lets a NaN through, so anything not finite becomes 0 before it matters.
  throttleInputN = std::isfinite(throttleInputN) ? std::clamp(throttleInputN, 0.0f, 1.0f) : 0.0f;
}

void CarController::ResetCar() {
  if (!resetLimiter) return;
  reset();
  resetLimiter = false;
  startRoutine(unlockAfterASecond());
}

Routine CarController::unlockAfterASecond() {
  co_await WaitSeconds{1.0};
  resetLimiter = true;
}

}  // namespace bay
