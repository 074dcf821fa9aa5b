/*
 * Chooses a mode and level in the shared session, loads the gameplay scene, then writes the same
 * repeating pattern of controls frame by frame; start must succeed before step has a car to drive.
 */
#include "app/bench_drive.h"

#include "controls/steering_wheel.h"
#include "controls/vehicle_input.h"
#include "engine/host/engine.h"
#include "platform/registry.h"
#include "state/run_session.h"
#include "state/scene_names.h"

namespace bay {

void BenchDrive::stopTheClock(Registry& registry) {
  registry.addPreset("DestroyPin", "timer", "100000");       // Park's
  registry.addPreset("Checkpoint", "levelTime", "100000");  // a Checkpoint level's limit
}

// The session is filled before the scene loads. The session counts levels from zero, so level 1
// becomes index 0; free, drift and stunt ignore the number. An unknown mode returns before session
// or scene is touched.
std::string BenchDrive::start(Engine& engine, const std::string& mode, int level) {
  // As the mode list and the level lists choose.
  if (mode == "park")
    session.mode = GameMode::Park, session.levels.park = level - 1;
  else if (mode == "career")
    session.mode = GameMode::Career, session.levels.career = level - 1;
  else if (mode == "checkpoint")
    session.mode = GameMode::Checkpoint, session.levels.checkpoint = level - 1;
  else if (mode == "free")
    session.mode = GameMode::Free;
  else if (mode == "drift")
    session.mode = GameMode::Drift;
  else if (mode == "stunt")
    session.mode = GameMode::Stunt;
  else
    return "no mode \"" + mode + "\"";
  if (!engine.loadScene(scenes::kGameplay)) return "the gameplay scene did not load (see the log)";
  return "";
}

void BenchDrive::step() {
  // Integer division makes blocks of 60 frames: 0 to 59 give 0, forwards; 60 to 119 give 1, back;
  // 120 starts over.
  const bool forwards = (frame_++ / 60) % 2 == 0;
  VehicleInput::gaz = forwards ? 1 : 0;
  VehicleInput::fren = forwards ? 0 : 1;
  VehicleInput::brake = 0;
  VehicleInput::elFreni = 0;
  SteeringWheel::wheelAngle = 0.15f;  // a little off centre, so the chase camera swings
}

}  // namespace bay
