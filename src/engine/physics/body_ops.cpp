// The physics world's side of the rigid body's calls: reads and pushes its Bullet body.
#include "engine/core/access.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_state.h"
#include "platform/object.h"

namespace bay {

namespace {
// Follows the handle without checks, so the body must be one for which simulates() is true.
BodyRec& recOf(const Rigidbody& body) { return *PhysicsAccess::handle(body)->rec; }
btRigidBody& rigidOf(const Rigidbody& body) { return *recOf(body).rigid(); }
}  // namespace

bool PhysicsWorld::simulates(const Rigidbody& body) const {
  const Rigidbody::Handle* h = PhysicsAccess::handle(body);
  return h && h->rec && h->rec->rigid();
}

Vec3 PhysicsWorld::velocity(const Rigidbody& body) const { return toGlm(rigidOf(body).getLinearVelocity()); }

void PhysicsWorld::setVelocity(Rigidbody& body, Vec3 v) {
  // A kinematic body is moved by its transform and not by forces or velocities, so the call is
  // ignored.
  if (body.isKinematic) return;
  btRigidBody& b = rigidOf(body);
  b.setLinearVelocity(toBt(v));
  // Bullet does not move a sleeping body, so it is woken for the new velocity to take effect.
  b.activate(true);
}

Vec3 PhysicsWorld::angularVelocity(const Rigidbody& body) const { return toGlm(rigidOf(body).getAngularVelocity()); }

void PhysicsWorld::setAngularVelocity(Rigidbody& body, Vec3 w) {
  if (body.isKinematic) return;
  btRigidBody& b = rigidOf(body);
  b.setAngularVelocity(toBt(w));
  b.activate(true);
}

Vec3 PhysicsWorld::worldCenterOfMass(const Rigidbody& body) const {
  return toGlm(rigidOf(body).getCenterOfMassPosition());
}

// Bullet wants the offset from the centre of mass and adds the spin's share to the linear
// velocity. A body spinning at (0, 2, 0) without drifting moves at (0, 0, -2) at offset (1, 0, 0).
Vec3 PhysicsWorld::pointVelocity(const Rigidbody& body, Vec3 worldPoint) const {
  const btRigidBody& b = rigidOf(body);
  return toGlm(b.getVelocityInLocalPoint(toBt(worldPoint) - b.getCenterOfMassPosition()));
}

void PhysicsWorld::addForce(Rigidbody& body, Vec3 force, ForceMode mode) {
  if (body.isKinematic) return;
  btRigidBody& b = rigidOf(body);
  // A force builds up until the simulation step and acts over its time; an impulse changes the
  // velocity at once, divided by mass, so 10 on a mass of 2 adds 5. A velocity change is added as
  // it is, whatever the mass.
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(toBt(force)); break;
    case ForceMode::Impulse: b.applyCentralImpulse(toBt(force)); break;
    case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + toBt(force)); break;
  }
  b.activate(true);
}

void PhysicsWorld::addForceAtPosition(Rigidbody& body, Vec3 force, Vec3 worldPoint, ForceMode mode) {
  if (body.isKinematic) return;
  btRigidBody& b = rigidOf(body);
  btVector3 rel = toBt(worldPoint) - b.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: b.applyForce(toBt(force), rel); break;
    case ForceMode::Impulse: b.applyImpulse(toBt(force), rel); break;
    case ForceMode::VelocityChange:
      // Dividing by the inverse mass multiplies by the mass, which applyImpulse() then cancels:
      // for a mass of 4, a change of 3 is sent as an impulse of 12. The offset still adds spin. A
      // body with no inverse mass is skipped, as the division would be by zero.
      if (b.getInvMass() > 0) b.applyImpulse(toBt(force) / b.getInvMass(), rel);
      break;
  }
  b.activate(true);
}

void PhysicsWorld::addTorque(Rigidbody& body, Vec3 torque, ForceMode mode) {
  if (body.isKinematic) return;
  btRigidBody& b = rigidOf(body);
  switch (mode) {
    case ForceMode::Force: b.applyTorque(toBt(torque)); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(toBt(torque)); break;
    // Added straight to the spin, so the body's inertia plays no part, unlike in the other two
    // modes.
    case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + toBt(torque)); break;
  }
  b.activate(true);
}

void PhysicsWorld::teleport(Rigidbody& body, Vec3 position, Quat rotation) {
  BodyRec& rec = recOf(body);
  btRigidBody& b = *rec.rigid();
  const Transform& t = body.transform();
  // Bullet places a body by its centre of mass, the transform by its origin. Unrotated at height 1
  // with the centre 0.5 above the origin, the Bullet body goes to 1.5.
  b.setCenterOfMassTransform(toBt(position + rotation * rec.com, rotation));
  b.activate(true);
  // Both poses are set alike so that drawing does not blend from the old place to the new one.
  rec.previous = rec.current = {position, rotation};
  // Taken from the transform and not from the arguments, because renderPosition() and
  // renderRotation() compare these with the transform's local values.
  rec.writtenPosition = t.localPosition();
  rec.writtenRotation = t.localRotation();
  rec.seen = t.localToWorld();
  // Refreshes the bounds at once, so that queries before the next step find the body in its new
  // place.
  state_->world.updateSingleAabb(&b);
}

bool PhysicsWorld::isSleeping(const Rigidbody& body) const { return !rigidOf(body).isActive(); }

void PhysicsWorld::wakeUp(Rigidbody& body) { rigidOf(body).activate(true); }

Vec3 PhysicsWorld::renderPosition(const Rigidbody& body) const {
  const BodyRec& rec = recOf(body);
  const Transform& t = body.transform();
  if (!rec.dynamic() || !body.interpolate) return t.position();
  // A local position other than the one recorded means the transform was moved since, so its own
  // position is shown instead of the blend.
  if (t.localPosition() != rec.writtenPosition) return t.position();
  // Blends the last two simulated positions: from x = 0 to x = 4 with an alpha of 0.25, the body
  // is drawn at 1.
  return glm::mix(rec.previous.position, rec.current.position, interpolationAlpha());
}

Quat PhysicsWorld::renderRotation(const Rigidbody& body) const {
  const BodyRec& rec = recOf(body);
  const Transform& t = body.transform();
  if (!rec.dynamic() || !body.interpolate) return t.rotation();
  // Checked apart from the position, so a body turned by hand can still have its position blended.
  if (t.localRotation() != rec.writtenRotation) return t.rotation();
  return glm::slerp(rec.previous.rotation, rec.current.rotation, interpolationAlpha());
}

}  // namespace bay
