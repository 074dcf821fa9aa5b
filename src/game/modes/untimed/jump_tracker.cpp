/*
 * Takes one sample of the car per call and returns a jump only on the step that ends the settling
 * time. Take-off values are caught on the first step in the air and touch-down values on the first
 * with a wheel down. The score is worked out from both once the landing is judged.
 */
#include "modes/untimed/jump_tracker.h"

#include <algorithm>
#include <cmath>

namespace bay {

int jumpScore(double airtime, float distance, float height, bool clean, int rolls) {
  const double points = airtime * 100.0 + distance * 10.0 + height * 25.0;
  // 1 s, 20 m and 2 m of height make 350 points: 650 when clean with one roll, 175 when rough.
  return int(std::lround(clean ? points + rolls * 300.0 : points / 2.0));
}

std::optional<Jump> JumpTracker::step(const JumpSample& s) {
  switch (phase_) {
    case Phase::Ground:
      if (s.wheelsDown == 0) {
        phase_ = Phase::Air;
        tookOffAt_ = s.time;
        takeoff_ = s.position;
        peak_ = s.position.y;
        turned_ = 0.0f;
        lastUp_ = s.up;
      }
      return std::nullopt;
    case Phase::Air:
      peak_ = std::max(peak_, s.position.y);
      // Adds the angle between successive ups, so turning back adds too. The clamp keeps rounding
      // past 1 from making acos return NaN.
      turned_ +=
          std::acos(std::clamp(glm::dot(glm::normalize(lastUp_), glm::normalize(s.up)), -1.0f, 1.0f)) * 57.29578f;
      lastUp_ = s.up;
      if (s.wheelsDown == 0) return std::nullopt;
      if (s.time - tookOffAt_ < kMinAirtime) {
        phase_ = Phase::Ground;
        return std::nullopt;
      }
      phase_ = Phase::Landing;
      landedAt_ = s.time;
      landing_ = s.position;
      upright_ = s.up.y >= kUprightCos;
      return std::nullopt;
    case Phase::Landing:
      // The springs bounce a wheel or two off again, which is part of landing; a lean past 30
      // degrees at any moment of it spoils it.
      upright_ = upright_ && s.up.y >= kUprightCos;
      if (s.time - landedAt_ < kSettleTime) return std::nullopt;
      phase_ = Phase::Ground;
      Jump j;
      j.airtime = landedAt_ - tookOffAt_;
      j.distance = std::hypot(landing_.x - takeoff_.x, landing_.z - takeoff_.z);
      j.height = peak_ - std::min(takeoff_.y, landing_.y);
      j.clean = upright_;
      j.turned = turned_;
      // The 30 degrees of slack let 330 count as one roll; a second needs 690.
      j.rolls = int((turned_ + 30.0f) / 360.0f);
      j.score = jumpScore(j.airtime, j.distance, j.height, j.clean, j.rolls);
      return j;
  }
  return std::nullopt;
}

}  // namespace bay
