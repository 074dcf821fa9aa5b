// What the physics components ask of the physics world they are in. The physics subsystem
// implements it; a component finds it through its scene's physics service. While a body is in
// the world its state lives there: these calls read and push it.
#pragma once

#include "platform/physics.h"

namespace bay {

class PhysicsBackend {
public:
  virtual ~PhysicsBackend() = default;

  // Membership: components join when enabled on an active object and leave when disabled.
  virtual void add(Rigidbody& body) = 0;
  virtual void remove(Rigidbody& body) = 0;
  virtual void add(Collider& collider) = 0;
  virtual void remove(Collider& collider) = 0;
  virtual void refresh(Collider& collider) = 0;
  virtual void add(WheelCollider& wheel) = 0;
  virtual void remove(WheelCollider& wheel) = 0;
  virtual Rigidbody* attachedRigidbody(const Collider& collider) const = 0;

  // True once the world has built a joined body (its handle is set). The calls below are made
  // only for such a body; until then the body keeps the values set on it.
  virtual bool simulates(const Rigidbody& body) const = 0;
  virtual Vec3 velocity(const Rigidbody& body) const = 0;
  virtual void setVelocity(Rigidbody& body, Vec3 v) = 0;
  virtual Vec3 angularVelocity(const Rigidbody& body) const = 0;
  virtual void setAngularVelocity(Rigidbody& body, Vec3 w) = 0;
  virtual Vec3 worldCenterOfMass(const Rigidbody& body) const = 0;
  virtual Vec3 pointVelocity(const Rigidbody& body, Vec3 worldPoint) const = 0;
  virtual void addForce(Rigidbody& body, Vec3 force, ForceMode mode) = 0;
  virtual void addForceAtPosition(Rigidbody& body, Vec3 force, Vec3 worldPoint, ForceMode mode) = 0;
  virtual void addTorque(Rigidbody& body, Vec3 torque, ForceMode mode) = 0;
  // Moves the body to where its object was just placed, keeping its velocities.
  virtual void teleport(Rigidbody& body, Vec3 position, Quat rotation) = 0;
  virtual bool isSleeping(const Rigidbody& body) const = 0;
  virtual void wakeUp(Rigidbody& body) = 0;
  virtual Vec3 renderPosition(const Rigidbody& body) const = 0;
  virtual Quat renderRotation(const Rigidbody& body) const = 0;
};

// The physics world behind a component's physics service, or nullptr when there is none.
PhysicsBackend* physicsBackendOf(const Component& component);

}  // namespace bay
