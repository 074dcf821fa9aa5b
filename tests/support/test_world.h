// An engine over a temporary content folder, for tests that build scenes from data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/subsystems.h"
#include "engine/host/engine.h"
#include "engine/physics/physics_world.h"
#include "support/temp_dir.h"

namespace bay::test {

// A physics step that delivers the contacts a test queued, in the place real physics would.
class StubPhysics final : public System {
public:
  struct Queued {
    Object* self;
    Object* other;
    bool trigger;
  };
  void physicsStep(float) override { ++steps; }
  void deliverContacts() override;
  void queueTriggerEnter(Object& self, Object& other) { queued.push_back({&self, &other, true}); }
  void queueCollisionEnter(Object& self, Object& other) { queued.push_back({&self, &other, false}); }
  int steps = 0;
  std::vector<Queued> queued;
};

class TestWorld {
public:
  // `registerTypes` adds the test's component types to the registry before the engine starts;
  // `withStore` gives the engine a real settings store in a temporary folder; `parts` are the
  // subsystems beyond the real physics world, which is always there after the stub (a renderer
  // reads the world's content).
  explicit TestWorld(void (*registerTypes)(Registry&) = nullptr, bool withStore = false,
                     Subsystems::Options parts = {});
  ~TestWorld();

  void writeScene(const std::string& name, const std::string& json) { content.write("scenes/" + name + ".json", json); }
  void writeTemplate(const std::string& name, const std::string& json) {
    content.write("templates/" + name + ".json", json);
  }
  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine->frame(dt);
  }
  Scene& scene() { return engine->scene(); }
  bool logged(const std::string& text) const;
  // The publisher stand-in's requests so far, each as "METHOD ARGUMENT".
  std::vector<std::string> requests() const;

  TempDir content;
  TempDir data;
  Log log;
  std::unique_ptr<Store> store;
  Registry registry;
  StubPhysics physics;
  PhysicsWorld physicsWorld;  // the real one; declared before the engine, which it outlives
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Subsystems> subsystems;
};

}  // namespace bay::test
