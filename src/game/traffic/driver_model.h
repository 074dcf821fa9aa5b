// The car-following law the traffic drives by: the intelligent driver model. A car accelerates
// towards its desired speed and brakes for what is ahead so that it keeps a time gap, never
// harder than it must unless the gap is already too small.
#pragma once

#include <algorithm>
#include <cmath>

namespace bay {

struct DriverModel {
  float maxAccel = 1.6f;      // m/s^2, pulling away
  float comfortBrake = 2.5f;  // m/s^2, ordinary braking
  float hardBrake = 8.0f;     // m/s^2, the most a car ever brakes
  float timeGap = 1.3f;       // s kept to the car ahead
  float standstill = 2.0f;    // m bumper to bumper when stopped in a queue

  // Acceleration with nothing ahead, at speed v towards v0.
  float freeRoad(float v, float v0) const {
    if (v0 <= 0.01f) return -hardBrake;
    const float r = v / v0;
    return maxAccel * (1.0f - r * r * r * r);
  }
  // Acceleration behind something `gap` metres ahead (bumper to bumper) moving at `leaderSpeed`;
  // `minGap` is how close it may stand (a stop line: a little; a car: `standstill`).
  float following(float v, float v0, float gap, float leaderSpeed, float minGap) const {
    if (gap <= 0.05f) return -hardBrake;
    const float dv = v - leaderSpeed;
    const float wanted = minGap + std::max(0.0f, v * timeGap + v * dv / (2.0f * std::sqrt(maxAccel * comfortBrake)));
    const float r = wanted / gap;
    return std::max(-hardBrake, freeRoad(v, v0) - maxAccel * r * r);
  }
  // Distance a car at speed v needs to stop braking at `decel`.
  static float stoppingDistance(float v, float decel) { return v * v / (2.0f * decel); }
};

}  // namespace bay
