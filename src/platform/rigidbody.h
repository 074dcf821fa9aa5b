// A rigid body on an object. Dynamic bodies move under gravity, forces and contacts, and the
// physics writes their object's transform after every step; kinematic bodies follow their
// object's transform and push dynamic bodies aside. The colliders on the object and on its
// children (down to a child with a body of its own) make the body's shape. Objects with
// colliders and no body are static scenery.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics_types.h"
#include "platform/registry.h"

namespace bay {

class Rigidbody : public Component {
public:
  float mass = 1.0f;          // kg
  float drag = 0.0f;          // per second: the velocity decays as e^(-drag * t)
  float angularDrag = 0.05f;  // per second, the same for the spin
  Vec3 centerOfMass{0.0f};    // local to the object, metres
  bool useGravity = true;
  bool isKinematic = false;  // follows its transform; forces and contacts don't move it
  bool continuous = false;   // swept against static and kinematic shapes, so a fast body can't tunnel
  bool interpolate = true;   // drawn between physics steps (dynamic bodies)
  PhysicsLayer layer = PhysicsLayer::Default;

  template <class T>
  static void describe(Describe<T>& d) {
    d.field("mass", inherited<T>(&Rigidbody::mass))
        .field("drag", inherited<T>(&Rigidbody::drag))
        .field("angularDrag", inherited<T>(&Rigidbody::angularDrag))
        .field("centerOfMass", inherited<T>(&Rigidbody::centerOfMass))
        .field("useGravity", inherited<T>(&Rigidbody::useGravity))
        .field("isKinematic", inherited<T>(&Rigidbody::isKinematic))
        .field("continuous", inherited<T>(&Rigidbody::continuous))
        .field("interpolate", inherited<T>(&Rigidbody::interpolate))
        .field("layer", inherited<T>(&Rigidbody::layer));
  }

  Rigidbody() = default;
  ~Rigidbody() override;

  // Field changes (mass, drag, centre of mass, kinematic, ...) take effect at the next step.
  // Velocities in m/s and rad/s, world axes. Set before the body is in the world, they are
  // applied when it joins.
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  // The centre of mass in world space.
  Vec3 worldCenterOfMass() const;
  // Velocity of the body at a world point (linear plus spin).
  Vec3 pointVelocity(Vec3 worldPoint) const;
  // Force through the centre of mass, or at a world point (which also turns the body). Without
  // a body in the world (inactive, kinematic) they do nothing.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // Moves the body and its object now, keeping its velocities (placing the object with
  // Transform::place does the same at the next step).
  void teleport(Vec3 position, Quat rotation);
  // A resting body sleeps until something touches it, a force wakes it or a velocity is set.
  bool isSleeping() const;
  void wakeUp();
  // Where the object is drawn this frame: between the last two steps for an interpolated
  // dynamic body, else its transform.
  Vec3 renderPosition() const;
  Quat renderRotation() const;

  void onEnabled() override;
  void onDisabled() override;

  struct Handle;  // the physics world's record of the body

private:
  friend struct PhysicsAccess;  // the physics world's side
  Handle* handle_ = nullptr;
  Vec3 pendingVelocity_{0.0f};
  Vec3 pendingAngularVelocity_{0.0f};
};

}  // namespace bay
