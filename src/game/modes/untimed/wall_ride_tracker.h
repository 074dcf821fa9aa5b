// Stunt's measure of a wall ride: the car running on its wheels up a curve at a lean of more
// than 35 degrees, at speed. The ride lasts while it keeps a wheel on and leans more than about
// 25 degrees; shorter than half a second it was only a lean.
#pragma once

#include <optional>

#include "platform/math.h"

namespace bay {

struct WallRide {
  double seconds = 0.0;
  float topHeight = 0.0f;  // metres above where the car last stood level
  int score = 0;           // 120 a second on the wall, 25 a metre of height
};

class WallRideTracker {
public:
  static constexpr float kStartCos = 0.82f;  // 35 degrees of lean
  static constexpr float kKeepCos = 0.9f;    // about 25 degrees
  static constexpr float kMinSpeed = 8.0f;   // m/s: slower is a car tipping, not riding
  static constexpr double kMinSeconds = 0.5;
  static constexpr float kLevelCos = 0.99f;  // the car stands level: the height a ride is measured from

  // The next physics step; a ride once it has ended.
  std::optional<WallRide> step(double time, Vec3 position, Vec3 up, int wheelsDown, float speed);
  bool riding() const { return riding_; }
  void reset() { riding_ = false; }

private:
  bool riding_ = false;
  double startedAt_ = 0.0;
  float levelY_ = 0.0f, topY_ = 0.0f;
};

}  // namespace bay
