// The player's car: the kit's vehicle controller with the game's reset that works at most once
// a second, and the throttle the engine sound hears in neutral.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"
#include "platform/vehicle_controller.h"

namespace bay {

class CarController : public VehicleController {
public:
  bool resetLimiter = true;     // ResetCar may reset now; false for a second after a reset
  float throttleInputN = 0.0f;  // 0..1: the engine sound's throttle in neutral (scene value)

  static void describe(Describe<CarController>& d) {
    VehicleController::describe(d);
    d.field("resetLimiter", &CarController::resetLimiter)
        .field("throttleInputN", &CarController::throttleInputN)
        .op("ResetCar", &CarController::ResetCar);
  }

  // Puts the car back on its wheels unless it was reset less than a second of game time ago.
  void ResetCar();

  void onStart() override;
  void clampInputs() override;

private:
  Routine unlockAfterASecond();
};

}  // namespace bay
