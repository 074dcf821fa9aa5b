/*
 * Builds the scene with its services and runs the game frame by frame. A frame goes through input,
 * pending starts, fixed steps, per-frame handlers, routines, tweens, late handlers and drawing,
 * and last a scene load if one was requested. Subsystems are called through the hook lists and
 * components through dispatch. Objects destroyed during a phase are flushed by endPhase, so the
 * order of phases and flushes is part of the behaviour.
 */
#include "engine/host/engine.h"

#include "engine/core/access.h"
#include "engine/core/clock.h"
#include "platform/registry.h"

namespace bay {

Engine::Engine(Options options, Registry& registry, Log& log, Store* store)
    : registry_(registry),
      log_(log),
      store_(store),
      random_(options.seed),
      routines_(time_, log),
      loader_(options.contentDir, registry, log) {
  // The scene gets plain pointers to the engine's own members, so whoever replaces one of these
  // services must hand the scene the new pointer, as setAudio and setLocales do.
  Services services;
  services.store = store_;
  services.log = &log_;
  services.time = &time_;
  services.random = &random_;
  services.input = &input_;
  services.tweens = &tweens_;
  services.registry = &registry_;
  services.audio = audio_.get();
  services.publisher = &publisher_;
  services.xml = &xml_;
  services.json = &json_;
  services.images = &images_;
  services.locales = locales_.get();
  scene_ = std::make_unique<Scene>(services, *this);
}

Engine::~Engine() {
  // Objects go with their handlers while every service still exists.
  SceneAccess(*scene_).clearForLoad("");
  // Objects kept across loads outlive the clear above, so the remaining roots are destroyed one by
  // one.
  for (auto& r : scene_->roots()) scene_->destroy(r.get());
  SceneAccess(*scene_).flushDestroys();
  routines_.stopEverything();
}

void Engine::addSystem(System& system) {
  for (auto& callers : hooks_) callers.push_back(&system);
}

void Engine::removeSystem(System& system) {
  // Takes out every entry, also when a system was hooked more than once at the same place.
  for (auto& callers : hooks_) std::erase(callers, &system);
}

void Engine::setAudio(std::unique_ptr<Audio> audio) {
  // The old backend goes now: it must not be called again.
  if (auto* old = dynamic_cast<System*>(audio_.get())) removeSystem(*old);
  // This destroys the old backend while the scene still points to it, so nothing may use the
  // scene's audio until setServices below.
  audio_ = std::move(audio);
  // Starts from a copy of the current services, so the others, such as locales set earlier, are
  // kept.
  Services services = scene_->services();
  services.audio = audio_.get();
  services.publisher = &publisher_;
  SceneAccess(*scene_).setServices(services);
}

void Engine::setLocales(std::unique_ptr<Locales> locales) {
  locales_ = std::move(locales);
  Services services = scene_->services();
  services.locales = locales_.get();
  SceneAccess(*scene_).setServices(services);
}

bool Engine::loadScene(const std::string& name) {
  std::vector<std::unique_ptr<Object>> roots;
  try {
    // The new objects are built completely before the old scene is touched; a data error therefore
    // leaves the current scene running.
    roots = loader_.buildScene(*scene_, name);
  } catch (const SceneDataError& e) {
    log_.error(e.what());
    return false;
  }
  // Called before the clear, so systems can still reach the old scene's objects.
  call(Hook::sceneUnloading, &System::sceneUnloading);
  SceneAccess(*scene_).clearForLoad(name);
  // Objects join in file order; each one's created and enabled run as it joins.
  for (auto& root : roots) SceneAccess(*scene_).attach(std::move(root));
  call(Hook::sceneLoaded, &System::sceneLoaded);
  for (auto& fn : sceneLoaded_) fn(name);
  // Then the components, the new scene's and those kept across the load alike.
  const std::vector<Component*>& all = SceneAccess(*scene_).components();
  // The count is taken once and entries are read by index, since a handler may add components to
  // this list. A slot can be null.
  for (std::size_t i = 0, n = all.size(); i < n; ++i)
    if (Component* c = all[i]; c && c->isActiveAndEnabled()) c->onSceneLoaded();
  endPhase();
  return true;
}

void Engine::dispatch(void (Component::*handler)(), unsigned which) {
  // Only the components whose type overrides the handler.
  const std::vector<Component*>& all = SceneAccess(*scene_).handling(which);
  // Components that join during the phase wait for the next one (they have not started yet).
  const std::size_t n = all.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = all[i];
    // Checked right before each call, because an earlier handler in the same pass may have
    // disabled or removed this component.
    if (c && c->isActiveAndEnabled() && c->hasStarted()) (c->*handler)();
  }
}

void Engine::frame(float realSeconds) {
  if (realSeconds < 0.0f) realSeconds = 0.0f;
  Clock clock(time_);
  const float dt = clock.beginFrame(realSeconds);

  call(Hook::readInput, &System::readInput);
  endPhase();
  SceneAccess(*scene_).runPendingStarts();
  endPhase();

  // At a time scale of zero no fixed steps run and the accumulator keeps its remainder; the phases
  // below still run.
  if (time_.timeScale() > 0.0f) {
    accumulator_ += dt;
    const double step = Time::kFixedStep;
    int steps = 0;
    clock.beginFixedSteps();
    // Runs as many whole steps as the gathered time holds. With a step of 0.02 and 0.05 gathered,
    // two run and 0.01 stays for the next frame. The tiny margin counts a sum that rounding left
    // just short of a step.
    while (accumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
      // Repeated before each step, as dispatch passes over components that have not started, such
      // as those made in the step before.
      SceneAccess(*scene_).runPendingStarts();
      dispatch(&Component::onFixedStep, kFixedStepHandler);
      endPhase();
      call(Hook::physicsStep, &System::physicsStep, Time::kFixedStep);
      call(Hook::deliverContacts, &System::deliverContacts);
      endPhase();
      accumulator_ -= step;
      ++steps;
    }
    // Once the cap is reached, a backlog of more than one step is dropped, so a slow frame doesn't
    // burden the following ones. With a step of 0.02, a cap of 5 and 0.5 gathered, five steps use
    // 0.1 and the other 0.4 is lost.
    if (steps == kMaxFixedStepsPerFrame && accumulator_ > step) accumulator_ = 0.0;
    clock.endFixedSteps(dt);
  }

  SceneAccess(*scene_).runPendingStarts();
  dispatch(&Component::onFrame, kFrameHandler);
  endPhase();
  routines_.resumeDue();
  endPhase();
  // Runs between routines and late handlers, so onLateFrame sees this frame's tweened values.
  tweens_.advance(dt);
  dispatch(&Component::onLateFrame, kLateFrameHandler);
  call(Hook::lateUpdate, &System::lateUpdate);
  endPhase();
  redraw();
  endPhase();
  InputFeed(input_).endFrame();

  if (!scene_->pendingLoad().empty()) {
    // Copied, as the pending name is cleared before the load. Clearing first means a failed load
    // isn't tried again each frame, and a request made during the load stays for the next one.
    std::string name = scene_->pendingLoad();
    SceneAccess(*scene_).clearPendingLoad();
    loadScene(name);
  }
  // Done when no loop over the component lists is running, as those loops count by index.
  SceneAccess(*scene_).compactComponents();
}

// Leaves the flush of destroyed objects to the caller; frame does it right after.
void Engine::redraw() {
  call(Hook::preRender, &System::preRender);
  call(Hook::render, &System::render);
  dispatch(&Component::onImmediateDraw, kImmediateDrawHandler);
  call(Hook::renderUi, &System::renderUi);
  call(Hook::postRender, &System::postRender);
}

// A scene data error becomes a log line and a null result, which callers must expect.
std::unique_ptr<Object> Engine::buildTemplate(Scene& scene, const Template& t) {
  try {
    return loader_.buildTemplate(scene, t);
  } catch (const SceneDataError& e) {
    log_.error(e.what());
    return nullptr;
  }
}

RoutineHandle Engine::startRoutine(Component& owner, Routine routine) {
  return routines_.start(owner, std::move(routine));
}

void Engine::stopRoutine(RoutineHandle handle) { routines_.stop(handle); }

void Engine::stopRoutines(const Component& owner) { routines_.stopAll(owner); }

// The tweens hear of the object first, then the hooked systems in their order.
void Engine::objectDestroyed(Object& object) {
  tweens_.objectDestroyed(object);
  call(Hook::objectDestroyed, &System::objectDestroyed, object);
}

}  // namespace bay
