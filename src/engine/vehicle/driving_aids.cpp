/*
 * Stateless formulas for steering, the speed governor and tyre torque; angles come in and go out
 * in degrees.
 */
#include "engine/vehicle/driving_aids.h"

#include <algorithm>
#include <cmath>

namespace bay {

namespace {
constexpr float kDegrees = 57.29578f;
constexpr float kGovernorBand = 4.0f / 3.6f;  // m/s
constexpr float kGravity = 9.81f;
}  // namespace

float ackermannAngle(float centre, float wheelbase, float ahead, float right) {
  // Near straight ahead the tangent nears zero and the turn's centre runs off to infinity, so the
  // angle is scaled in proportion instead.
  if (std::fabs(centre) < 1e-4f || wheelbase <= 0.0f) return centre * (ahead / std::max(wheelbase, 1e-3f));
  // The turn's centre lies on the rear axle's line, `turn` metres right of the middle.
  const float turn = wheelbase / std::tan(centre / kDegrees);
  return std::atan(ahead / (turn - right)) * kDegrees;
}

float steeringLimitAngle(float speed, float wheelbase, float grip, float peakSlipAngle) {
  // The floor avoids dividing by zero at rest, where the arctangent comes close to 90 degrees.
  const float v2 = std::max(speed * speed, 1e-3f);
  return std::atan(wheelbase * grip * kGravity / v2) * kDegrees + peakSlipAngle;
}

float governor(float speed, float top) {
  if (top <= 0.0f) return 0.0f;
  // At half the band below the top speed, half the drive is left.
  return std::clamp((top - speed) / kGovernorBand, 0.0f, 1.0f);
}

float tyreTorqueLimit(float load, float grip, float radius) { return std::max(0.0f, load * grip * radius); }

}  // namespace bay
