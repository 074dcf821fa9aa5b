// The engine side of the physics components: they join and leave the world, and read and
// push their Bullet bodies.
#include <cmath>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_state.h"
#include "platform/object.h"

namespace bay {

namespace {
// Null while the component has no handle, no record or no built Bullet body. The methods below
// then use the pending values or the transform, or do nothing.
btRigidBody* rigidOf(const Rigidbody::Handle* h) { return h && h->rec ? h->rec->rigid() : nullptr; }
}  // namespace

// --- Rigidbody ----------------------------------------------------------------------------

Rigidbody::~Rigidbody() {
  // The world sets the handle when the body joins and clears it on removal, so a body that already
  // left isn't removed twice.
  if (handle_)
    if (PhysicsWorld* w = physicsWorldOf(*this)) w->remove(*this);
}

void Rigidbody::onEnabled() {
  if (PhysicsWorld* w = physicsWorldOf(*this)) w->add(*this);
}

void Rigidbody::onDisabled() {
  if (PhysicsWorld* w = physicsWorldOf(*this)) w->remove(*this);
}

Vec3 Rigidbody::velocity() const {
  if (btRigidBody* b = rigidOf(handle_)) return toGlm(b->getLinearVelocity());
  return pendingVelocity_;
}

// Without a Bullet body the value is only held, and velocity() reads it back. A kinematic body
// ignores the call, since its velocity comes from how its object moves. Activation is needed
// because Bullet doesn't move a sleeping body, whatever its velocity.
void Rigidbody::setVelocity(Vec3 v) {
  if (btRigidBody* b = rigidOf(handle_)) {
    if (isKinematic) return;
    b->setLinearVelocity(toBt(v));
    b->activate(true);
  } else {
    pendingVelocity_ = v;
  }
}

Vec3 Rigidbody::angularVelocity() const {
  if (btRigidBody* b = rigidOf(handle_)) return toGlm(b->getAngularVelocity());
  return pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
  if (btRigidBody* b = rigidOf(handle_)) {
    if (isKinematic) return;
    b->setAngularVelocity(toBt(w));
    b->activate(true);
  } else {
    pendingAngularVelocity_ = w;
  }
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (btRigidBody* b = rigidOf(handle_)) return toGlm(b->getCenterOfMassPosition());
  // The centre is an offset in the object's axes: it is rotated with the object but not scaled.
  return transform().position() + transform().rotation() * centerOfMass;
}

Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
  // Despite its name, Bullet's call wants the offset from the centre of mass in world axes, not a
  // point in the body's own frame.
  if (btRigidBody* b = rigidOf(handle_))
    return toGlm(b->getVelocityInLocalPoint(toBt(worldPoint) - b->getCenterOfMassPosition()));
  // Linear velocity plus spin times lever arm: at rest but spinning at (0, 1, 0), a point offset
  // by (1, 0, 0) moves at (0, 0, -1).
  return pendingVelocity_ + glm::cross(pendingAngularVelocity_, worldPoint - worldCenterOfMass());
}

// Unlike a velocity, a force given before the body exists is dropped, not held. Force is summed up
// by Bullet and acts over the next step, Impulse changes the velocity at once by force over mass,
// and VelocityChange does so regardless of mass.
void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  btRigidBody* b = rigidOf(handle_);
  if (!b || isKinematic) return;
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(toBt(force)); break;
    case ForceMode::Impulse: b->applyCentralImpulse(toBt(force)); break;
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + toBt(force)); break;
  }
  b->activate(true);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  btRigidBody* b = rigidOf(handle_);
  if (!b || isKinematic) return;
  btVector3 rel = toBt(worldPoint) - b->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: b->applyForce(toBt(force), rel); break;
    case ForceMode::Impulse: b->applyImpulse(toBt(force), rel); break;
    case ForceMode::VelocityChange:
      // Scaling by the mass cancels it out: for inverse mass 0.001, a change of 2 becomes an
      // impulse of 2000 and so a linear change of 2, plus spin from the offset. The test avoids
      // dividing by the zero inverse mass of an immovable body.
      if (b->getInvMass() > 0) b->applyImpulse(toBt(force) / b->getInvMass(), rel);
      break;
  }
  b->activate(true);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  btRigidBody* b = rigidOf(handle_);
  if (!b || isKinematic) return;
  switch (mode) {
    case ForceMode::Force: b->applyTorque(toBt(torque)); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(toBt(torque)); break;
    // Added straight to the spin, so the body's inertia plays no part, unlike in the two cases
    // above.
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + toBt(torque)); break;
  }
  b->activate(true);
}

void Rigidbody::teleport(Vec3 position, Quat rotation) {
  // The rotation also turns the centre-of-mass offset below, and only a unit quaternion does that
  // without stretching it.
  rotation = glm::normalize(rotation);
  transform().setPosition(position);
  transform().setRotation(rotation);
  BodyRec* rec = handle_ ? handle_->rec : nullptr;
  btRigidBody* b = rigidOf(handle_);
  if (!rec || !b) return;  // joins the world where its object now is
  // Bullet places bodies by their centre of mass, so the object's origin is shifted by the rotated
  // offset. Velocities are kept.
  b->setCenterOfMassTransform(toBt(position + rotation * rec->com, rotation));
  b->activate(true);
  // Both ends of the blend get the new pose, or drawing would sweep the body from the old place to
  // the new one. The written values are refreshed too, so that followObjects doesn't take this for
  // a move by game code.
  rec->previous = rec->current = {position, rotation};
  rec->writtenPosition = transform().localPosition();
  rec->writtenRotation = transform().localRotation();
  rec->seen = transform().localToWorld();
  // Refreshes the broadphase box now, so that queries before the next step find the body at its
  // new place.
  if (PhysicsWorld* w = physicsWorldOf(*this)) w->state().world.updateSingleAabb(b);
}

bool Rigidbody::isSleeping() const {
  btRigidBody* b = rigidOf(handle_);
  return b && !b->isActive();
}

void Rigidbody::wakeUp() {
  if (btRigidBody* b = rigidOf(handle_)) b->activate(true);
}

Vec3 Rigidbody::renderPosition() const {
  BodyRec* rec = handle_ ? handle_->rec : nullptr;
  PhysicsWorld* w = rec ? physicsWorldOf(*this) : nullptr;
  if (!w || !rec->dynamic() || !interpolate || !rec->rigid()) return transform().position();
  // A transform that differs from the last written pose was moved by game code, or holds the
  // blended pose that preRender put there; either way it is already the place to draw. Otherwise
  // the blend is made here: x going from 2 to 4 at alpha 0.25 gives 2.5.
  if (transform().localPosition() != rec->writtenPosition) return transform().position();
  return glm::mix(rec->previous.position, rec->current.position, w->interpolationAlpha());
}

Quat Rigidbody::renderRotation() const {
  BodyRec* rec = handle_ ? handle_->rec : nullptr;
  PhysicsWorld* w = rec ? physicsWorldOf(*this) : nullptr;
  if (!w || !rec->dynamic() || !interpolate || !rec->rigid()) return transform().rotation();
  // Tested apart from the position, so an object that was only shifted still gets a blended
  // rotation.
  if (transform().localRotation() != rec->writtenRotation) return transform().rotation();
  return glm::slerp(rec->previous.rotation, rec->current.rotation, w->interpolationAlpha());
}

// --- Colliders ----------------------------------------------------------------------------

Collider::~Collider() {
  if (joined_)
    if (PhysicsWorld* w = physicsWorldOf(*this)) w->remove(*this);
}

void Collider::onEnabled() {
  if (PhysicsWorld* w = physicsWorldOf(*this)) {
    w->add(*this);
    // Stays false when there is no world to join, and then disabling and destruction have nothing
    // to undo.
    joined_ = true;
  }
}

void Collider::onDisabled() {
  if (!joined_) return;
  // Cleared before the removal, which can run exit handlers: if one of them disables this collider
  // again, the call returns at once.
  joined_ = false;
  if (PhysicsWorld* w = physicsWorldOf(*this)) w->remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  PhysicsWorld* w = joined_ ? physicsWorldOf(*this) : nullptr;
  return w ? w->attachedRigidbody(*this) : nullptr;
}

void Collider::refresh() {
  // A collider outside the world has no shape to rebuild, so its changed fields simply wait until
  // it joins.
  if (PhysicsWorld* w = joined_ ? physicsWorldOf(*this) : nullptr) w->refresh(*this);
}

// --- Wheels -------------------------------------------------------------------------------

WheelCollider::~WheelCollider() {
  if (joined_)
    if (PhysicsWorld* w = physicsWorldOf(*this)) w->remove(*this);
}

void WheelCollider::onEnabled() {
  if (PhysicsWorld* w = physicsWorldOf(*this)) {
    w->add(*this);
    joined_ = true;
  }
}

void WheelCollider::onDisabled() {
  if (!joined_) return;
  joined_ = false;
  if (PhysicsWorld* w = physicsWorldOf(*this)) w->remove(*this);
}

// The length of the combined slip: 3 forward and 4 sideways give 5.
float WheelCollider::slideSpeed() const { return std::hypot(state_.forwardSlip, state_.sidewaysSlip); }

Vec3 WheelCollider::wheelCenter() const {
  // Along the body's down axis when it has one.
  const Object* o = &object();
  while (o->parent() && !o->getComponent<Rigidbody>()) o = o->parent();
  // Taken from the nearest object upwards that has a Rigidbody, this one included, or from the
  // topmost object if none has. The wheel's own rotation is therefore left out when the body sits
  // higher up.
  Vec3 up = o->transform().up();
  // The wheel hangs by the unused travel: distance 0.3 with compression 0.1 puts it 0.2 below the
  // mount, and full compression puts it at the mount.
  return transform().position() - up * (suspensionDistance - state_.compression);
}

}  // namespace bay
