// The engine: owns the clock, the scene, the routines, the tweens, the silent audio and the
// publisher stand-in, and runs frames in the order the game relies on. Subsystems are built
// elsewhere and hooked in, each hook's callers in the order they were hooked.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/null_audio.h"
#include "engine/core/access.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/system.h"
#include "engine/data/nlohmann_json.h"
#include "engine/data/pugi_xml.h"
#include "engine/data/stb_images.h"
#include "engine/input/sdl_locales.h"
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

// The places in a frame (and around scene loads) where subsystems are called; see System.
enum class Hook : std::size_t {
  readInput,
  physicsStep,
  deliverContacts,
  lateUpdate,
  preRender,
  render,
  renderUi,
  postRender,
  objectDestroyed,
  sceneUnloading,
  sceneLoaded,
};
inline constexpr std::size_t kHookCount = std::size_t(Hook::sceneLoaded) + 1;

class Engine final : public SceneHost {
public:
  static constexpr int kMaxFixedStepsPerFrame = bay::kMaxFixedStepsPerFrame;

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
  // Replaces the silent audio (before the first scene is loaded). A backend that also follows
  // the frame is hooked in by whoever built it.
  void setAudio(std::unique_ptr<Audio> audio);
  // The system's preferred languages as the game will see them (before the first scene is
  // loaded). By default none, so the game speaks English.
  void setLocales(std::unique_ptr<Locales> locales);
  RoutineScheduler& routines() { return routines_; }
  SceneLoader& loader() { return loader_; }

  // Calls `system` at `hook`, after the ones hooked there before it.
  void hook(Hook hook, System& system) { hooks_[std::size_t(hook)].push_back(&system); }
  // Hooks `system` everywhere, after everything hooked so far (tests' stand-ins).
  void addSystem(System& system);
  // A subsystem that goes before the engine is taken out of every hook.
  void removeSystem(System& system);
  // Who is called at `hook`, in order.
  const std::vector<System*>& hooked(Hook hook) const { return hooks_[std::size_t(hook)]; }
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
  void dispatch(void (Component::*handler)(), unsigned which);
  void endPhase() { SceneAccess(*scene_).flushDestroys(); }
  template <class... Params, class... Args>
  void call(Hook hook, void (System::*fn)(Params...), Args&&... args) {
    for (System* s : hooks_[std::size_t(hook)]) (s->*fn)(args...);
  }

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
  PugiXml xml_;  // the data codecs need no frame: every run has them
  NlohmannJson json_;
  StbImages images_;
  std::unique_ptr<Locales> locales_ = std::make_unique<FixedLocales>();
  SceneLoader loader_;
  std::unique_ptr<Scene> scene_;
  std::array<std::vector<System*>, kHookCount> hooks_;
  std::vector<std::function<void(const std::string&)>> sceneLoaded_;
  double accumulator_ = 0.0;
};

}  // namespace bay
