// A wheel joins the physics world of its scene while it is enabled; the world writes its state.
#include "platform/wheel_collider.h"

#include <cmath>

#include "engine/components/physics_backend.h"
#include "platform/object.h"

namespace bay {

WheelCollider::~WheelCollider() {
  if (joined_)
    if (PhysicsBackend* w = physicsBackendOf(*this)) w->remove(*this);
}

void WheelCollider::onEnabled() {
  if (PhysicsBackend* w = physicsBackendOf(*this)) {
    w->add(*this);
    joined_ = true;
  }
}

void WheelCollider::onDisabled() {
  if (!joined_) return;
  joined_ = false;
  if (PhysicsBackend* w = physicsBackendOf(*this)) w->remove(*this);
}

float WheelCollider::slideSpeed() const { return std::hypot(state_.forwardSlip, state_.sidewaysSlip); }

Vec3 WheelCollider::wheelCenter() const {
  // Along the body's down axis when it has one.
  const Object* o = &object();
  while (o->parent() && !o->getComponent<Rigidbody>()) o = o->parent();
  Vec3 up = o->transform().up();
  return transform().position() - up * (suspensionDistance - state_.compression);
}

}  // namespace bay
