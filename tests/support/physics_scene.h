// Scene-data snippets for physics tests: objects with colliders and bodies, as JSON text.
#pragma once

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "support/test_world.h"

namespace bay::test {

inline std::string vec(Vec3 v) {
  std::ostringstream s;
  s << "[" << v.x << ", " << v.y << ", " << v.z << "]";
  return s.str();
}

// An object entry; `components` is the inside of its component list.
inline std::string object(const std::string& name, Vec3 position, const std::string& components,
                          const std::string& extra = "") {
  return "{\"name\": \"" + name + "\", \"position\": " + vec(position) + extra + ", \"components\": [" + components +
         "]}";
}

inline std::string boxCollider(Vec3 size, const std::string& extra = "") {
  return "{\"type\": \"BoxCollider\", \"size\": " + vec(size) + extra + "}";
}

inline std::string body(float mass, const std::string& extra = "") {
  std::ostringstream s;
  s << "{\"type\": \"Rigidbody\", \"mass\": " << mass << extra << "}";
  return s.str();
}

// A flat static floor whose top is at y = 0.
inline std::string floorObject(const std::string& name = "Floor", float size = 200.0f) {
  return object(name, Vec3(0, -0.5f, 0), boxCollider(Vec3(size, 1, size)));
}

inline std::string sceneOf(const std::string& objects) { return "{\"objects\": [" + objects + "]}"; }

// Loads a scene made of `objects` into the world; fails the test if it doesn't load. Each call
// writes a file of its own: the loader keeps files it has read.
inline void loadObjects(TestWorld& world, const std::string& objects, const std::string& prefix = "physics") {
  static int count = 0;
  std::string name = prefix + "_" + std::to_string(++count);
  world.writeScene(name, sceneOf(objects));
  ASSERT_TRUE(world.engine->loadScene(name)) << (world.log.lines().empty() ? "" : world.log.lines().back().text);
}

inline Rigidbody& bodyOf(TestWorld& world, const std::string& name) {
  Object* o = world.scene().find(name);
  EXPECT_NE(o, nullptr) << name;
  return *o->getComponent<Rigidbody>();
}

// Physics steps of 0.02 s, one per frame.
inline void steps(TestWorld& world, int n) { world.frames(n, Time::kFixedStep); }

}  // namespace bay::test
