// A collider joins the physics world of its scene while it is enabled.
#include "platform/colliders.h"

#include "engine/components/physics_backend.h"

namespace bay {

Collider::~Collider() {
  // A collider that never joined, or has already left, has nothing to take out of the world.
  if (joined_)
    if (PhysicsBackend* w = physicsBackendOf(*this)) w->remove(*this);
}

void Collider::onEnabled() {
  if (PhysicsBackend* w = physicsBackendOf(*this)) {
    w->add(*this);
    // Set only when there is a world; without one the collider stays unjoined and the methods
    // below do nothing.
    joined_ = true;
  }
}

void Collider::onDisabled() {
  if (!joined_) return;
  // Cleared here so that the destructor does not remove the collider a second time.
  joined_ = false;
  if (PhysicsBackend* w = physicsBackendOf(*this)) w->remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  PhysicsBackend* w = joined_ ? physicsBackendOf(*this) : nullptr;
  return w ? w->attachedRigidbody(*this) : nullptr;
}

void Collider::refresh() {
  if (PhysicsBackend* w = joined_ ? physicsBackendOf(*this) : nullptr) w->refresh(*this);
}

}  // namespace bay
