// The engine: owns the clock, the scene, the routines and the subsystems, and runs frames in the
// order the game relies on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/null_audio.h"
#include "engine/core/access.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/system.h"
#include "engine/scene_data/scene_loader.h"
#include "engine/services/publisher_stand_in.h"
#include "engine/tween/tween_system.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"

namespace bay {

class Engine final : public SceneHost {
public:
  static constexpr int kMaxFixedStepsPerFrame = 10;  // a long frame drops the rest (no spiral)

  struct Options {
    std::string contentDir = "content";
    std::uint64_t seed = 1;
  };

  // The registry must already hold every component type; log and store outlive the engine.
  Engine(Options options, Registry& registry, Log& log, Store* store);
  ~Engine() override;

  Registry& registry() { return registry_; }
  Scene& scene() { return *scene_; }
  Time& time() { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Log& log() { return log_; }
  Store* store() { return store_; }
  TweenSystem& tweens() { return tweens_; }
  Audio& audio() { return *audio_; }
  PublisherStandIn& publisher() { return publisher_; }
  // Replaces the silent audio (before the first scene is loaded). A backend that is also a
  // System is added to the frame's subsystems.
  void setAudio(std::unique_ptr<Audio> audio);
  RoutineScheduler& routines() { return routines_; }
  SceneLoader& loader() { return loader_; }

  void addSystem(System& system) { systems_.push_back(&system); }
  // A subsystem that goes before the engine takes itself out.
  void removeSystem(System& system) { std::erase(systems_, &system); }
  // Called after every scene load, once the new scene's objects exist.
  void onSceneLoaded(std::function<void(const std::string&)> fn) { sceneLoaded_.push_back(std::move(fn)); }

  // Loads a scene now (the first scene, or tests). False, with the error logged, if its file
  // can't be loaded; the current scene then stays.
  bool loadScene(const std::string& name);
  // One frame that took `realSeconds` of real time.
  void frame(float realSeconds);
  // Draws the current frame again without advancing anything (screenshots of headless runs):
  // pre-render, render, the immediate drawing pass, UI, post-render.
  void redraw();

  // SceneHost
  std::unique_ptr<Object> buildTemplate(Scene& scene, const Template& t) override;
  RoutineHandle startRoutine(Component& owner, Routine routine) override;
  void stopRoutine(RoutineHandle handle) override;
  void stopRoutines(const Component& owner) override;
  void objectDestroyed(Object& object) override;

private:
  void dispatch(void (Component::*handler)());
  void endPhase() { SceneAccess(*scene_).flushDestroys(); }

  Registry& registry_;
  Log& log_;
  Store* store_;
  Time time_;
  Random random_;
  Input input_;
  RoutineScheduler routines_;
  TweenSystem tweens_;
  std::unique_ptr<Audio> audio_ = std::make_unique<NullAudio>();
  PublisherStandIn publisher_{log_};
  SceneLoader loader_;
  std::unique_ptr<Scene> scene_;
  std::vector<System*> systems_;
  std::vector<std::function<void(const std::string&)>> sceneLoaded_;
  double accumulator_ = 0.0;
};

}  // namespace bay
