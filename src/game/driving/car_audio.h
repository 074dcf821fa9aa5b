// The player's car's sound: the kit's sound with the game's manual engine model (the engine
// follows the gear the lever engaged, and revs freely in neutral), and the dashboard needles
// of the revolution and speed gauges, driven from the engine sound.
#pragma once

#include "driving/car_controller.h"
#include "platform/component.h"
#include "platform/registry.h"
#include "platform/vehicle_audio.h"

namespace bay {

class CarAudio : public VehicleAudio {
public:
  bool isManuel = false;       // the manual model runs (the saved gearbox setting), set at start
  Object* ibre_gaz = nullptr;  // needle of the revolution gauge
  Object* ibre_hiz = nullptr;  // needle of the speed gauge
  float ibreX = 0.0f;          // both needles' tilt about their x axis, degrees

  static constexpr float kNeutralRevRate = 1800.0f;  // per second, the free-revving engine in neutral

  static void describe(Describe<CarAudio>& d) {
    VehicleAudio::describe(d);
    d.field("isManuel", &CarAudio::isManuel)
        .field("ibre_gaz", &CarAudio::ibre_gaz)
        .field("ibre_hiz", &CarAudio::ibre_hiz)
        .field("ibreX", &CarAudio::ibreX);
  }

  void onStart() override;
  void updateEngine(float dt) override;
  void onEngineSpeed(float throttle, float dt) override;  // the needles
  void onCollisionEnter(const Contact& contact) override;

private:
  void updateManualEngine(float dt);
  CarController* car_ = nullptr;  // the controller as the game's car, for its neutral throttle
};

}  // namespace bay
