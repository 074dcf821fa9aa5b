// The vehicle kit's physics controller: on a car's object (with its Rigidbody), it turns the
// steering, throttle, brake and handbrake inputs into steering angles and wheel torques at every
// physics step, with optional driving aids. The wheels are the VehicleWheel components among the
// object's children, each beside a WheelCollider.
//
// A game's own controller may derive from it: the step's parts are virtual, and describe() takes
// the derived type so the kit's fields join the game's.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/physics.h"
#include "platform/registry.h"

namespace bay {

class VehicleWheel : public Component {
public:
  bool steer = false;        // turned by the steering
  bool drive = false;        // driven by the throttle
  bool brake = true;         // braked by the brake input
  bool handbrake = false;    // braked by the handbrake
  Object* visual = nullptr;  // the wheel's model: put at the wheel's centre, steered and spun each frame

  template <class T>
  static void describe(Describe<T>& d) {
    d.field("steer", inherited<T>(&VehicleWheel::steer))
        .field("drive", inherited<T>(&VehicleWheel::drive))
        .field("brake", inherited<T>(&VehicleWheel::brake))
        .field("handbrake", inherited<T>(&VehicleWheel::handbrake))
        .field("visual", inherited<T>(&VehicleWheel::visual));
  }

  // The WheelCollider on the same object, or nullptr.
  WheelCollider* collider() const;
  float spinRate() const;  // rad/s, positive rolling forward

private:
  friend class VehicleController;  // it turns the visual with the wheel
  float spinAngle = 0.0f;          // radians turned so far, for the visual
  Quat visualRest{1, 0, 0, 0};     // the visual's rotation relative to the body, at rest
  bool visualCaptured = false;
};

class VehicleController : public Component, public PhysicsStepListener {
public:
  // Inputs, written by game code before each physics step; clamped at its start.
  float steerInput = 0.0f;      // -1 full left .. +1 full right
  float throttleInput = 0.0f;   // -1 full reverse drive .. +1 full forward drive
  float brakeInput = 0.0f;      // 0..1
  float handbrakeInput = 0.0f;  // 0..1

  // Driving aids, each read at every step.
  bool tractionControl = true;  // the drive never asks more of a tyre than its grip: no wheelspin
  bool brakeAssist = true;      // anti-lock: the brakes hold each wheel short of locking (above walking pace)
  bool steeringLimit = true;    // at speed, no more steering than the front tyres can use
  bool steeringAssist = true;   // counter-steers when the rear slides out

  // Top speeds in km/h (a manual gearbox writes 40 to 200 per gear). The drive fades out over the
  // last 4 km/h below each; 0 means no drive in that direction.
  float maxSpeedForward = 180.0f;
  float maxSpeedReverse = 40.0f;
  // Of the tyres: the force against rolling is this x the load (raised briefly for engine braking).
  float rollingResistance = 0.05f;
  // Engine braking: with the throttle released and a gear engaged, the engine holds the driven
  // wheels back with this force (N at the driven tyres together), fading out below walking pace
  // so it never holds a car at rest. 0 coasts freely.
  float engineBraking = 0.0f;
  // False in neutral: the engine is not connected to the wheels, so it neither drives nor brakes.
  bool gearEngaged = true;

  // Tuning of the car.
  float maxSteerAngle = 34.0f;      // degrees at full lock, for the middle of the front axle
  float steerSpeed = 200.0f;        // degrees per second the steering can turn
  float driveForce = 5200.0f;       // N at the driven tyres together, from a standstill
  float drivePower = 66000.0f;      // W: the drive force falls as power / speed above power / force
  float reverseForceRatio = 0.7f;   // reverse drive, as a fraction of the forward drive
  float brakeForce = 7800.0f;       // N at the braked tyres together, at full brake
  float brakeBalance = 0.65f;       // front share of the brake force
  float handbrakeForce = 6000.0f;   // N at the handbrake tyres together
  float aeroDrag = 0.42f;           // N per (m/s)^2 against the car's motion
  float steeringAssistGain = 0.6f;  // degrees of counter-steer per degree of rear slide

  template <class T>
  static void describe(Describe<T>& d) {
    d.field("steerInput", inherited<T>(&VehicleController::steerInput))
        .field("throttleInput", inherited<T>(&VehicleController::throttleInput))
        .field("brakeInput", inherited<T>(&VehicleController::brakeInput))
        .field("handbrakeInput", inherited<T>(&VehicleController::handbrakeInput))
        .field("tractionControl", inherited<T>(&VehicleController::tractionControl))
        .field("brakeAssist", inherited<T>(&VehicleController::brakeAssist))
        .field("steeringLimit", inherited<T>(&VehicleController::steeringLimit))
        .field("steeringAssist", inherited<T>(&VehicleController::steeringAssist))
        .field("maxSpeedForward", inherited<T>(&VehicleController::maxSpeedForward))
        .field("maxSpeedReverse", inherited<T>(&VehicleController::maxSpeedReverse))
        .field("rollingResistance", inherited<T>(&VehicleController::rollingResistance))
        .field("engineBraking", inherited<T>(&VehicleController::engineBraking))
        .field("gearEngaged", inherited<T>(&VehicleController::gearEngaged))
        .field("maxSteerAngle", inherited<T>(&VehicleController::maxSteerAngle))
        .field("steerSpeed", inherited<T>(&VehicleController::steerSpeed))
        .field("driveForce", inherited<T>(&VehicleController::driveForce))
        .field("drivePower", inherited<T>(&VehicleController::drivePower))
        .field("reverseForceRatio", inherited<T>(&VehicleController::reverseForceRatio))
        .field("brakeForce", inherited<T>(&VehicleController::brakeForce))
        .field("brakeBalance", inherited<T>(&VehicleController::brakeBalance))
        .field("handbrakeForce", inherited<T>(&VehicleController::handbrakeForce))
        .field("aeroDrag", inherited<T>(&VehicleController::aeroDrag))
        .field("steeringAssistGain", inherited<T>(&VehicleController::steeringAssistGain))
        .op("Reset", inherited<T>(&VehicleController::reset));
  }

  // m/s along the car's forward axis after the last step; negative rolling backwards.
  float speed() const { return speed_; }
  float speedKmh() const { return speed_ * 3.6f; }
  // The steering angle of the middle of the front axle now, degrees (positive right).
  float steerAngle() const { return steerAngle_; }
  // The car's wheels, in the order of its children; found when it starts (refreshWheels() again).
  const std::vector<VehicleWheel*>& wheels() const { return wheels_; }
  void refreshWheels();
  Rigidbody* rigidbody() const { return body_; }

  // Puts the car back on its wheels: upright, keeping only its heading, 1.6 m higher, still.
  virtual void reset();

  // The step's parts, in order: clampInputs, then steering, drive and brakes into the wheels.
  virtual void clampInputs();
  void beforePhysicsStep(float dt) override;
  void afterPhysicsStep(float dt) override;

  void onEnabled() override;
  void onDisabled() override;
  void onStart() override;
  void onFrame() override;  // the wheels' models

protected:
  virtual void steer(float dt);
  virtual void drive(float dt);

private:
  void measure();
  Rigidbody* body_ = nullptr;
  std::vector<VehicleWheel*> wheels_;
  float speed_ = 0.0f;
  float steerAngle_ = 0.0f;
  float wheelbase_ = 2.5f;
  float rearAxle_ = 0.0f;   // along the body's forward axis, from its object's origin
  float axleSplit_ = 0.0f;  // wheels ahead of this are front wheels
  float lastSteer_ = 0.0f, lastBrake_ = 0.0f, lastHandbrake_ = 0.0f;
};

}  // namespace bay
