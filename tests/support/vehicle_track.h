// The game's hatchback on a test track (flat or a slope), driven one physics step at a time.
#pragma once

#include <string>

#include "platform/vehicle.h"
#include "support/test_world.h"

namespace bay::test {

// The text of a template file of the game's own content.
std::string gameTemplate(const std::string& name);

class VehicleTrack {
public:
  // The track's ground falls by `slopeDegrees` towards +Z; the car starts on it at the origin,
  // turned by `heading` degrees (0 faces downhill), its wheels just above the ground.
  // The game's types are registered, then `registerTypes` adds a test's own; the world has a
  // settings store (the game's car reads its settings).
  explicit VehicleTrack(float slopeDegrees = 0.0f, float heading = 0.0f, void (*registerTypes)(Registry&) = nullptr);

  // Physics steps of 0.02 s, one per frame.
  void step(int n = 1);
  float time() const { return float(steps_) * 0.02f; }
  Vec3 position() const;
  float speed() const { return car->speed(); }
  WheelCollider& wheel(const std::string& name) const;

  TestWorld world;
  Object* object = nullptr;
  VehicleController* car = nullptr;
  Rigidbody* body = nullptr;
  VehicleAudio* audio = nullptr;

private:
  int steps_ = 0;
};

}  // namespace bay::test
