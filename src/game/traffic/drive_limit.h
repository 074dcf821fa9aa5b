// What one thing on the road allows a traffic car this step. TrafficCar::decide takes the least
// of them, always in the same order; a minimum taken group by group in that order keeps the same
// value a single running minimum would, so a car drives exactly the same however it is grouped.
#pragma once

#include <algorithm>
#include <limits>

namespace bay {

struct DriveLimit {
  static constexpr float kNone = std::numeric_limits<float>::infinity();

  float accel = kNone;  // m/s^2, the most it may accelerate
  float gap = kNone;    // m bumper to bumper to what it must never move into
  float move = kNone;   // m, the farthest it may move this step

  // Keeps the tighter of this and `other` on each count.
  void tighten(const DriveLimit& other) {
    accel = std::min(accel, other.accel);
    gap = std::min(gap, other.gap);
    move = std::min(move, other.move);
  }
};

}  // namespace bay
