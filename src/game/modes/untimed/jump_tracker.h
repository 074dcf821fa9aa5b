// Stunt's measure of a jump, from the car as each physics step leaves it: the jump starts on the
// first step with no wheel on the ground and lands on the first with one down again. It gives
// the time in the air, the distance covered over the ground between take-off and landing, the
// height of the top of the flight over the lower of those two points, and whether the landing
// was clean: within 30 degrees of upright from the touch and for half a second after. Shorter
// flights than a bump's are not jumps. It also adds up how far the car turned over in the air:
// each full roll or flip landed clean is a trick worth more points.
#pragma once

#include <optional>

#include "platform/math.h"

namespace bay {

struct JumpSample {
  double time;     // seconds, on the physics steps
  Vec3 position;   // the car's
  Vec3 up;         // the car's up: (0, 1, 0) upright
  int wheelsDown;  // wheels on the ground
};

struct Jump {
  double airtime = 0.0;
  float distance = 0.0f;
  float height = 0.0f;
  bool clean = false;
  float turned = 0.0f;  // degrees the car's up swept round in the air
  int rolls = 0;        // full turns over (330 degrees counts as one)
  int score = 0;
};

// The points of a jump: 100 a second in the air, 10 a metre of distance, 25 a metre of height,
// 300 a roll; half for a landing that was not clean, and no rolls.
int jumpScore(double airtime, float distance, float height, bool clean, int rolls = 0);

class JumpTracker {
public:
  static constexpr double kMinAirtime = 0.3;    // seconds; less is a bump
  static constexpr double kSettleTime = 0.5;    // seconds after touching down before the landing is judged
  static constexpr float kUprightCos = 0.866f;  // 30 degrees of lean

  // The next step's state; a jump once its landing has been judged.
  std::optional<Jump> step(const JumpSample& s);
  bool airborne() const { return phase_ == Phase::Air; }
  // Forgets a jump under way (the car was put back somewhere).
  void reset() { phase_ = Phase::Ground; }

private:
  enum class Phase { Ground, Air, Landing };
  Phase phase_ = Phase::Ground;
  double tookOffAt_ = 0.0, landedAt_ = 0.0;
  Vec3 takeoff_{0.0f}, landing_{0.0f};
  float peak_ = 0.0f;
  bool upright_ = true;
  Vec3 lastUp_{0.0f, 1.0f, 0.0f};
  float turned_ = 0.0f;
};

}  // namespace bay
