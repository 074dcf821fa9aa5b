// The tyre: how much force a wheel's contact patch makes from its slip, and how the wheel's
// spin answers the torques on it within one step. Pure maths, no physics world.
#pragma once

#include "platform/physics_types.h"

namespace bay {

// Grip and rolling resistance of a ground surface, relative to Hard.
struct SurfaceGrip {
  float grip;
  float rolling;
};
SurfaceGrip surfaceGrip(SurfaceType surface);

struct TyreCurve {
  float peakSlip = 0.1f;        // slip ratio at the peak of the driving and braking force
  float peakSlipAngle = 0.14f;  // radians of side slip at the peak of the cornering force
  float slideGrip = 0.8f;       // the force while sliding, as a fraction of the peak
};

// Force over peak force (0..1) at a normalised slip s >= 0 (1 = at the peak): it rises with slope
// 2 from 0, peaks at 1 and falls smoothly to slideGrip by s = 3.
float slipCurve(float s, float slideGrip);
// slipCurve(s) / s: the force per unit of slip, finite at 0.
float slipCurveSecant(float s, float slideGrip);

// One wheel on the ground for one step.
struct WheelStepIn {
  float load = 0.0f;               // N, >= 0
  float vLong = 0.0f;              // m/s of the ground under the patch relative to the wheel, along its heading
  float vLat = 0.0f;               // m/s the same, sideways (positive to the wheel's right)
  float spin = 0.0f;               // rad/s at the start of the step
  float motorTorque = 0.0f;        // N*m
  float brakeTorque = 0.0f;        // N*m, >= 0
  float rollingResistance = 0.0f;  // coefficient
  float radius = 0.3f;
  float inertia = 1.0f;  // kg*m^2
  float grip = 1.0f;     // peak force over load (the tyre's friction times the ground's grip)
  TyreCurve curve;
  float massShare = 300.0f;  // kg of the body this wheel moves on its own
  float dt = 0.02f;
};

struct WheelStepOut {
  float spin = 0.0f;       // rad/s at the end of the step
  float forceLong = 0.0f;  // N along the wheel's heading
  float forceLat = 0.0f;   // N to the wheel's right
  float slipRatio = 0.0f;
  float slipAngle = 0.0f;  // radians
  bool locked = false;     // the brakes hold the wheel still
};

// Implicit in the slip: the spin and the body's speed both answer the tyre force within the step,
// so a stiff tyre settles at any step length (a slow wheel comes to rest instead of jittering)
// and a wheel spins up only where the curve lets it.
WheelStepOut stepWheel(const WheelStepIn& in);

// Static grip of a braked wheel at a standstill: a stiff spring-damper from the patch to where it
// first stopped (`offset` is patch minus anchor, in the ground plane). Returns false when the
// force would exceed the grip: the wheel then slides and lets go.
struct HoldIn {
  float offsetLong = 0.0f, offsetLat = 0.0f;  // m
  float vLong = 0.0f, vLat = 0.0f;            // m/s of the patch over the ground
  float load = 0.0f;
  float grip = 1.0f;
  float massShare = 300.0f;
  float dt = 0.02f;
};
bool holdWheel(const HoldIn& in, float& forceLong, float& forceLat);

}  // namespace bay
