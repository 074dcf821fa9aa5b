// The physics components: they join and leave the physics world of their scene and, while in
// it, hand their state to it. Without a world they keep what is set on them.
#include <cmath>

#include "engine/components/physics_backend.h"
#include "engine/core/access.h"
#include "platform/object.h"

namespace bay {

PhysicsBackend* physicsBackendOf(const Component& component) {
  // The cast also gives nullptr when the service is null or is not a PhysicsBackend, so callers
  // need only one test.
  return dynamic_cast<PhysicsBackend*>(component.services().physics);
}

namespace {
// The world that simulates the body, or nullptr.
PhysicsBackend* worldOf(const Rigidbody& body) {
  // A joined body is not simulated at once: until its handle is set and the world confirms it,
  // this returns nullptr and the methods below use the values kept in the component.
  PhysicsBackend* w = PhysicsAccess::handle(body) ? physicsBackendOf(body) : nullptr;
  return w && w->simulates(body) ? w : nullptr;
}
}  // namespace

// --- Rigidbody ----------------------------------------------------------------------------

Rigidbody::~Rigidbody() {
  // A set handle means the world has built this body, so it has to be told before the memory goes.
  if (handle_)
    if (PhysicsBackend* w = physicsBackendOf(*this)) w->remove(*this);
}

void Rigidbody::onEnabled() {
  if (PhysicsBackend* w = physicsBackendOf(*this)) w->add(*this);
}

void Rigidbody::onDisabled() {
  if (PhysicsBackend* w = physicsBackendOf(*this)) w->remove(*this);
}

// While the world simulates the body its own value is the current one; the pending value answers
// only outside it.
Vec3 Rigidbody::velocity() const {
  if (PhysicsBackend* w = worldOf(*this)) return w->velocity(*this);
  return pendingVelocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
  // While simulated, the new value goes to the world alone and pendingVelocity_ stays as it was.
  if (PhysicsBackend* w = worldOf(*this)) return w->setVelocity(*this, v);
  pendingVelocity_ = v;
}

Vec3 Rigidbody::angularVelocity() const {
  if (PhysicsBackend* w = worldOf(*this)) return w->angularVelocity(*this);
  return pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 v) {
  if (PhysicsBackend* w = worldOf(*this)) return w->setAngularVelocity(*this, v);
  pendingAngularVelocity_ = v;
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (PhysicsBackend* w = worldOf(*this)) return w->worldCenterOfMass(*this);
  // centerOfMass is an offset in the object's own axes, rotated into the world but not scaled. An
  // unrotated object at (10, 0, 0) with offset (0, 1, 0) gives (10, 1, 0).
  return transform().position() + transform().rotation() * centerOfMass;
}

Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
  if (PhysicsBackend* w = worldOf(*this)) return w->pointVelocity(*this, worldPoint);
  // Adds the part due to spin, the cross product of angular velocity and the arm from the centre
  // of mass. A spin of (0, 1, 0) with an arm of (1, 0, 0) adds (0, 0, -1).
  return pendingVelocity_ + glm::cross(pendingAngularVelocity_, worldPoint - worldCenterOfMass());
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  // Forces are not kept for later: outside a world the call has no effect, unlike a velocity. The
  // same holds for the next two methods.
  if (PhysicsBackend* w = worldOf(*this)) w->addForce(*this, force, mode);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  if (PhysicsBackend* w = worldOf(*this)) w->addForceAtPosition(*this, force, worldPoint, mode);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  if (PhysicsBackend* w = worldOf(*this)) w->addTorque(*this, torque, mode);
}

void Rigidbody::teleport(Vec3 position, Quat rotation) {
  // Normalised first, so that the transform and the world get the same unit rotation.
  rotation = glm::normalize(rotation);
  // The transform is set in either case, as a body not yet simulated has no other record of the
  // new place.
  transform().setPosition(position);
  transform().setRotation(rotation);
  if (PhysicsBackend* w = worldOf(*this))
    w->teleport(*this, position, rotation);  // else it joins where its object now is
}

bool Rigidbody::isSleeping() const {
  PhysicsBackend* w = worldOf(*this);
  // A body that no world simulates counts as awake.
  return w && w->isSleeping(*this);
}

void Rigidbody::wakeUp() {
  if (PhysicsBackend* w = worldOf(*this)) w->wakeUp(*this);
}

Vec3 Rigidbody::renderPosition() const {
  // The world may answer with a position for drawing that differs from the transform's; without a
  // world the two are the same.
  if (PhysicsBackend* w = worldOf(*this)) return w->renderPosition(*this);
  return transform().position();
}

Quat Rigidbody::renderRotation() const {
  if (PhysicsBackend* w = worldOf(*this)) return w->renderRotation(*this);
  return transform().rotation();
}

// --- Colliders ----------------------------------------------------------------------------

Collider::~Collider() {
  // joined_ is false if the collider never joined or has already left, so it is not removed twice.
  if (joined_)
    if (PhysicsBackend* w = physicsBackendOf(*this)) w->remove(*this);
}

void Collider::onEnabled() {
  if (PhysicsBackend* w = physicsBackendOf(*this)) {
    w->add(*this);
    // Set only when there is a world. Without one it stays false, and the methods below do nothing
    // or return nullptr.
    joined_ = true;
  }
}

void Collider::onDisabled() {
  if (!joined_) return;
  // Cleared before the removal, so a refresh() or attachedRigidbody() made during it already sees
  // the collider as outside.
  joined_ = false;
  if (PhysicsBackend* w = physicsBackendOf(*this)) w->remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  PhysicsBackend* w = joined_ ? physicsBackendOf(*this) : nullptr;
  return w ? w->attachedRigidbody(*this) : nullptr;
}

void Collider::refresh() {
  // Outside a world there is no copy of the shape to bring up to date.
  if (PhysicsBackend* w = joined_ ? physicsBackendOf(*this) : nullptr) w->refresh(*this);
}

// --- Wheels -------------------------------------------------------------------------------

WheelCollider::~WheelCollider() {
  // Wheels follow the colliders' rule: joined_ is true from add to remove, which keeps the two
  // paired.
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

// The length of the two slips taken as perpendicular: 3 forward and 4 sideways give 5.
float WheelCollider::slideSpeed() const { return std::hypot(state_.forwardSlip, state_.sidewaysSlip); }

Vec3 WheelCollider::wheelCenter() const {
  // Along the body's down axis when it has one.
  const Object* o = &object();
  while (o->parent() && !o->getComponent<Rigidbody>()) o = o->parent();
  // The walk starts at the wheel's own object and stops at the first one with a Rigidbody. If
  // there is none it ends at the root, whose up axis is used instead.
  Vec3 up = o->transform().up();
  // The wheel hangs below its mount by the travel not yet taken up: a distance of 0.3 with a
  // compression of 0.1 puts it 0.2 below. With equal values it sits at the mount.
  return transform().position() - up * (suspensionDistance - state_.compression);
}

}  // namespace bay
