// A rigid body joins the physics world of its scene and, while in it, hands its state to it;
// without a world it keeps what is set on it.
#include "platform/rigidbody.h"

#include "engine/components/physics_backend.h"
#include "engine/core/access.h"
#include "platform/object.h"

namespace bay {

namespace {
// The world that simulates the body, or nullptr.
PhysicsBackend* worldOf(const Rigidbody& body) {
  // The handle is tested first, so a body with no handle skips the backend lookup. Both tests must
  // pass before any accessor below talks to the world; otherwise they use the state kept on the
  // body.
  PhysicsBackend* w = PhysicsAccess::handle(body) ? physicsBackendOf(body) : nullptr;
  return w && w->simulates(body) ? w : nullptr;
}
}  // namespace

Rigidbody::~Rigidbody() {
  // A body whose handle is already null has nothing to take out, so the scene's backend is not
  // looked up for it.
  if (handle_)
    if (PhysicsBackend* w = physicsBackendOf(*this)) w->remove(*this);
}

void Rigidbody::onEnabled() {
  if (PhysicsBackend* w = physicsBackendOf(*this)) w->add(*this);
}

void Rigidbody::onDisabled() {
  if (PhysicsBackend* w = physicsBackendOf(*this)) w->remove(*this);
}

Vec3 Rigidbody::velocity() const {
  if (PhysicsBackend* w = worldOf(*this)) return w->velocity(*this);
  return pendingVelocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
  // While a world simulates the body this setter leaves pendingVelocity_ alone, so that field is
  // not a copy of the live velocity.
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
  // The offset is turned by the rotation but not scaled. At position (1,0,0) with a quarter turn
  // about z, a centerOfMass of (0,2,0) becomes (-2,0,0), giving (-1,0,0).
  return transform().position() + transform().rotation() * centerOfMass;
}

Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
  if (PhysicsBackend* w = worldOf(*this)) return w->pointVelocity(*this, worldPoint);
  // Linear velocity plus spin crossed with the arm from the center of mass: velocity (1,0,0), spin
  // (0,0,2) and arm (3,0,0) give (1,6,0).
  return pendingVelocity_ + glm::cross(pendingAngularVelocity_, worldPoint - worldCenterOfMass());
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  // Unlike a velocity, a force has no pending field: without a world it is dropped and does not
  // act later. The two methods below do the same.
  if (PhysicsBackend* w = worldOf(*this)) w->addForce(*this, force, mode);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  if (PhysicsBackend* w = worldOf(*this)) w->addForceAtPosition(*this, force, worldPoint, mode);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  if (PhysicsBackend* w = worldOf(*this)) w->addTorque(*this, torque, mode);
}

void Rigidbody::teleport(Vec3 position, Quat rotation) {
  // Normalized before both uses, so the transform and the world get the same rotation.
  rotation = glm::normalize(rotation);
  transform().setPosition(position);
  transform().setRotation(rotation);
  if (PhysicsBackend* w = worldOf(*this))
    w->teleport(*this, position, rotation);  // else it joins where its object now is
}

bool Rigidbody::isSleeping() const {
  PhysicsBackend* w = worldOf(*this);
  // A body without a world reports itself awake.
  return w && w->isSleeping(*this);
}

void Rigidbody::wakeUp() {
  if (PhysicsBackend* w = worldOf(*this)) w->wakeUp(*this);
}

Vec3 Rigidbody::renderPosition() const {
  if (PhysicsBackend* w = worldOf(*this)) return w->renderPosition(*this);
  return transform().position();
}

Quat Rigidbody::renderRotation() const {
  if (PhysicsBackend* w = worldOf(*this)) return w->renderRotation(*this);
  return transform().rotation();
}

}  // namespace bay
