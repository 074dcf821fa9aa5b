// An engine over a temporary content folder, for tests that build scenes from data (or over a
// content folder of the test's choosing, the shipped one for instance).
#pragma once

#include <functional>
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
  struct Setup {
    // Adds the test's component types to the registry before the engine starts.
    void (*registerTypes)(Registry&) = nullptr;
    // A real settings store in the temporary data folder.
    bool withStore = false;
    // With a store: the settings file's path, made ready in the data folder; settings.db there without.
    std::function<std::string(const TempDir& data)> settingsFile = {};
    // The content folder the engine reads; the temporary one the test writes when empty.
    std::string contentDir = {};
    // The subsystems beyond the real physics world, which is always there after the stub (a
    // renderer reads the world's content).
    Subsystems::Options parts = {};
  };
  explicit TestWorld(Setup setup);
  explicit TestWorld(void (*registerTypes)(Registry&) = nullptr, bool withStore = false, Subsystems::Options parts = {})
      : TestWorld(Setup{.registerTypes = registerTypes, .withStore = withStore, .parts = std::move(parts)}) {}
  ~TestWorld();

  // Into the temporary content folder: for a world that reads it.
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
  std::string contentDir;  // the folder the engine reads: content's, or the one the setup named
  Log log;
  std::unique_ptr<Store> store;
  Registry registry;
  StubPhysics physics;
  PhysicsWorld physicsWorld;  // the real one; declared before the engine, which it outlives
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Subsystems> subsystems;
};

}  // namespace bay::test
