/*
 * Sets up a sloped slab with the game's car on it and drives it by whole physics steps. The
 * constructor writes the scene and the car's template into the world's temporary content, loads
 * the scene and places the car. It also looks up the components that tests read later.
 */
#include "support/vehicle_track.h"

#include <sstream>

#include <gtest/gtest.h>

#include "game_registry.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "support/shipped_content.h"

namespace bay::test {

std::string gameTemplate(const std::string& name) { return readShippedContent("templates/" + name + ".json"); }

namespace {
// The test's own types, for the registration below (the world takes a plain function).
void (*extraTypes)(Registry&) = nullptr;
// A plain function pointer carries no state, so the test's own registration reaches this function
// through the file-level variable.
void gameAndExtraTypes(Registry& r) {
  registerGame(r);
  if (extraTypes) extraTypes(r);
}
}  // namespace

// The comma operator stores `registerTypes` before the world is constructed, since the world's
// constructor calls gameAndExtraTypes.
VehicleTrack::VehicleTrack(float slopeDegrees, float heading, void (*registerTypes)(Registry&))
    : world((extraTypes = registerTypes, &gameAndExtraTypes), true) {
  const float s = glm::radians(slopeDegrees);
  // Up, tilted about X by the slope. At 30 degrees it is (0, 0.866, 0.5), and the slab's centre
  // (0, -0.433, -0.25): half its thickness down, so its top passes through the origin.
  const Vec3 normal(0, std::cos(s), std::sin(s));
  const Vec3 centre = -normal * 0.5f;
  std::ostringstream scene;
  scene << R"({"objects": [{"name": "Ground", "position": [)" << centre.x << ", " << centre.y << ", " << centre.z
        << R"(], "rotation": [)" << slopeDegrees
        << R"(, 0, 0], "components": [{"type": "BoxCollider", "size": [1200, 1, 1200]}]}]})";
  world.writeScene("track", scene.str());
  world.writeTemplate("cars/hatchback_physics", gameTemplate("cars/hatchback_physics"));
  EXPECT_TRUE(world.engine->loadScene("track"));
  // The heading turns the car about its own upright first, then the slope tilts the result;
  // swapped, a turned car would not lie flat on the ground.
  Quat rot = glm::angleAxis(s, Vec3(1, 0, 0)) * headingRotation(heading);
  object = world.scene().instantiate(Template{"cars/hatchback_physics"}, normal * 0.02f, rot);
  EXPECT_NE(object, nullptr);
  car = object->getComponent<VehicleController>();
  body = object->getComponent<Rigidbody>();
  audio = object->getComponent<VehicleAudio>();
}

void VehicleTrack::step(int n) {
  for (int i = 0; i < n; ++i) {
    // One frame of exactly one fixed step, which keeps time() true: 50 calls make 1 s.
    world.engine->frame(0.02f);
    ++steps_;
  }
}

Vec3 VehicleTrack::position() const { return object->transform().position(); }

// The name must be that of a child with a WheelCollider; neither lookup is checked.
WheelCollider& VehicleTrack::wheel(const std::string& name) const {
  return *object->child(name)->getComponent<WheelCollider>();
}

}  // namespace bay::test
