/*
 * Starts a ride on a steep, fast step with two wheels down and ends it when the wheels leave or
 * the lean eases.
 */
#include "modes/untimed/wall_ride_tracker.h"

#include <algorithm>
#include <cmath>

namespace bay {

std::optional<WallRide> WallRideTracker::step(double time, Vec3 position, Vec3 up, int wheelsDown, float speed) {
  if (!riding_) {
    // Frozen during a ride, so the height counts from the last level step.
    if (up.y >= kLevelCos) levelY_ = position.y;
    if (wheelsDown >= 2 && up.y < kStartCos && speed >= kMinSpeed) {
      riding_ = true;
      startedAt_ = time;
      topY_ = position.y;
    }
    return std::nullopt;
  }
  topY_ = std::max(topY_, position.y);
  if (wheelsDown >= 1 && up.y < kKeepCos) return std::nullopt;
  riding_ = false;
  const double seconds = time - startedAt_;
  if (seconds < kMinSeconds) return std::nullopt;
  WallRide r;
  r.seconds = seconds;
  r.topHeight = topY_ - levelY_;
  // 2 s and 3 m give 240 + 75 = 315.
  r.score = int(std::lround(seconds * 120.0 + r.topHeight * 25.0));
  return r;
}

}  // namespace bay
