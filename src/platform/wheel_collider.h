// A wheel of a rigid body (on the body's object or a child of it): a suspension and a tyre. The
// object's position is the wheel's centre at full compression; the wheel hangs up to
// `suspensionDistance` below it along the body's down axis, rolls along the body's forward axis
// turned by `steerAngle`, and pushes the body with spring, damper and tyre forces at every step.
// The tyre's grip follows a slip curve: it grows with slip up to a peak, then falls to a lower
// sliding grip; grip under the combined slip is shared between driving and cornering.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics_types.h"
#include "platform/registry.h"

namespace bay {

class Collider;

class WheelCollider : public Component {
public:
  float radius = 0.3f;              // metres
  float suspensionDistance = 0.2f;  // travel, metres (the garage sets it while driving)
  float spring = 35000.0f;          // N per metre of compression
  float damper = 4500.0f;           // N per m/s of compression speed
  float mass = 20.0f;               // kg; the wheel spins like a disc of this mass
  float friction = 1.0f;            // peak grip: the largest tyre force is friction x load (x the ground's grip)
  float peakSlip = 0.1f;            // slip ratio at the peak of the driving and braking grip
  float peakSlipAngle = 8.0f;       // degrees of side slip at the peak of the cornering grip
  float slideGrip = 0.8f;           // grip while sliding, as a fraction of the peak
  float rollingResistance = 0.0f;   // force against rolling = this x load (a vehicle controller sets it)

  // Written before each step (by a vehicle controller):
  float steerAngle = 0.0f;   // degrees, positive steers to the right
  float motorTorque = 0.0f;  // N*m, positive drives forward
  float brakeTorque = 0.0f;  // N*m, >= 0

  template <class T>
  static void describe(Describe<T>& d) {
    d.field("radius", inherited<T>(&WheelCollider::radius))
        .field("suspensionDistance", inherited<T>(&WheelCollider::suspensionDistance))
        .field("spring", inherited<T>(&WheelCollider::spring))
        .field("damper", inherited<T>(&WheelCollider::damper))
        .field("mass", inherited<T>(&WheelCollider::mass))
        .field("friction", inherited<T>(&WheelCollider::friction))
        .field("peakSlip", inherited<T>(&WheelCollider::peakSlip))
        .field("peakSlipAngle", inherited<T>(&WheelCollider::peakSlipAngle))
        .field("slideGrip", inherited<T>(&WheelCollider::slideGrip))
        .field("rollingResistance", inherited<T>(&WheelCollider::rollingResistance))
        .field("steerAngle", inherited<T>(&WheelCollider::steerAngle))
        .field("motorTorque", inherited<T>(&WheelCollider::motorTorque))
        .field("brakeTorque", inherited<T>(&WheelCollider::brakeTorque));
  }

  // The wheel after the last physics step.
  struct State {
    bool grounded = false;
    Vec3 contactPoint{0.0f};               // world
    Vec3 contactNormal{0.0f, 1.0f, 0.0f};  // world, the ground's
    Collider* ground = nullptr;            // the collider under the wheel
    SurfaceType surface = SurfaceType::Hard;
    float spinRate = 0.0f;      // rad/s, positive rolling forward
    float compression = 0.0f;   // metres of travel used, 0 (hanging) .. suspensionDistance
    float load = 0.0f;          // N pressing the tyre on the ground
    float forwardSlip = 0.0f;   // m/s the tread slides along the wheel's heading (spin minus ground speed)
    float sidewaysSlip = 0.0f;  // m/s the tread slides sideways (positive to the right)
    float slipRatio = 0.0f;     // forward slip over ground speed: > 0 spinning, -1 locked
    float slipAngle = 0.0f;     // degrees between the wheel's heading and its travel
    bool holding = false;       // braked at a standstill: gripping the ground like static friction
  };
  const State& state() const { return state_; }
  bool grounded() const { return state_.grounded; }
  float spinRate() const { return state_.spinRate; }
  // Sets the spin (a reset stops the wheels).
  void setSpinRate(float radiansPerSecond) { state_.spinRate = radiansPerSecond; }
  // How fast the tread slides over the ground, m/s: forward and sideways slip combined.
  float slideSpeed() const;
  // The wheel's centre in world space, where the suspension holds it.
  Vec3 wheelCenter() const;

  ~WheelCollider() override;
  void onEnabled() override;
  void onDisabled() override;

private:
  friend struct PhysicsAccess;  // the physics world writes the state after each step
  State state_;
  bool joined_ = false;  // in a physics world
};

}  // namespace bay
