// The base of every component. Handlers are all optional and are called by the engine in this
// order of a frame: input and UI events; start (once, before the component's first physics
// step or frame); fixed steps, each: fixed step, one physics step, then the contact handlers;
// frame; routines resume; tweens advance; late frame; rendering; the immediate drawing pass;
// deferred destroys; a requested scene load.
#pragma once

#include <cassert>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/contact.h"
#include "platform/routine.h"
#include "platform/services.h"

namespace bay {

class Object;
class Transform;
class Scene;
struct ComponentType;

class Component {
public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  // The registered type name, as scene data spells it.
  std::string_view typeName() const;

  bool enabled() const { return enabled_; }
  // Immediate: enabled or disabled runs during the call when the object is active.
  void setEnabled(bool on);
  // Created, enabled and on an active object: it receives its handlers.
  bool isActiveAndEnabled() const { return live_; }
  bool hasStarted() const { return started_; }
  bool isDestroyed() const { return destroyed_; }

  // Starts a routine owned by this component; it runs now until its first wait.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  // Stops every routine of this component (and of no other).
  void stopAllRoutines();

  // Engine services.
  Store& store() const {
    assert(services().store);
    return *services().store;
  }
  Log& log() const {
    assert(services().log);
    return *services().log;
  }
  Time& time() const {
    assert(services().time);
    return *services().time;
  }
  Random& random() const {
    assert(services().random);
    return *services().random;
  }
  Input& input() const {
    assert(services().input);
    return *services().input;
  }
  Tweens& tweens() const {
    assert(services().tweens);
    return *services().tweens;
  }
  Audio& audio() const {
    assert(services().audio);
    return *services().audio;
  }
  Physics& physics() const {
    assert(services().physics);
    return *services().physics;
  }
  // Only inside onImmediateDraw().
  ImmediateDraw& immediateDraw() const {
    assert(services().immediateDraw);
    return *services().immediateDraw;
  }
  Locales& locales() const {
    assert(services().locales);
    return *services().locales;
  }
  Publisher& publisher() const {
    assert(services().publisher);
    return *services().publisher;
  }
  const Services& services() const;

  // Handlers, in the engine's calling order.
  virtual void onCreated() {}    // once, when its object is first active (during instantiation)
  virtual void onEnabled() {}    // each time it becomes active and enabled
  virtual void onStart() {}      // once, before its first fixed step or frame
  virtual void onFixedStep() {}  // every physics step (0.02 s of game time)
  virtual void onFrame() {}
  virtual void onLateFrame() {}      // after everything has moved (cameras)
  virtual void onImmediateDraw() {}  // the immediate drawing pass, in screen pixels
  virtual void onTriggerEnter(const Contact&) {}
  virtual void onTriggerStay(const Contact&) {}
  virtual void onTriggerExit(const Contact&) {}
  virtual void onCollisionEnter(const Contact&) {}
  virtual void onCollisionStay(const Contact&) {}
  virtual void onCollisionExit(const Contact&) {}
  // After every scene load, once the new scene's objects exist (on the new scene's components
  // and on those kept across the load that are active and enabled).
  virtual void onSceneLoaded() {}
  virtual void onDisabled() {}   // each time it stops being active and enabled
  virtual void onDestroyed() {}  // once, when destroyed (if it was ever created)

private:
  friend class Scene;
  friend class Object;
  Object* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // created, enabled and active: receives frame and step handlers
  bool destroyed_ = false;
  std::size_t sceneIndex_ = 0;  // place in Scene::components()
};

}  // namespace bay
