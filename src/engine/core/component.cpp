/*
 * Links a component to its object and, through that, to the scene. Enabling and disabling go to
 * the scene's live bookkeeping, while routines go to the scene's host by way of SceneAccess. The
 * plain accessors dereference the object pointer unchecked, so they need a component that already
 * belongs to an object.
 */
#include "platform/component.h"

#include "engine/core/access.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scene.h"

namespace bay {

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
const Services& Component::services() const { return object_->scene().services(); }
std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : "Component"; }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (object_) ++object_->scene().structureVersion_;
  // Until the component is created and its object attached and active, only the flag changes and
  // nothing is made live or unlive here.
  if (!object_ || !object_->attached_ || !object_->activeInHierarchy() || !created_ || destroyed_) return;
  if (on)
    object_->scene().makeLive(*this);
  else if (live_)
    object_->scene().makeUnlive(*this);
}

// The enabled flag is not checked, so a disabled component on an active object can still start a
// routine. On an inactive object the caller gets an empty handle.
RoutineHandle Component::startRoutine(Routine routine) {
  if (!object_ || !object_->activeInHierarchy() || destroyed_) {
    if (services().log)
      log().warn("routine not started: object \"" + (object_ ? object_->path() : std::string("?")) + "\" is inactive");
    return {};
  }
  return SceneAccess(object_->scene()).host().startRoutine(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
  if (object_) SceneAccess(object_->scene()).host().stopRoutine(handle);
}

void Component::stopAllRoutines() {
  if (object_) SceneAccess(object_->scene()).host().stopRoutines(*this);
}

std::string objectPath(const Object* object) { return object ? object->path() : "none"; }

// Gives the path of the owning object only, so two components on one object read the same.
std::string componentPath(const Component* component) { return component ? component->object().path() : "none"; }

}  // namespace bay
