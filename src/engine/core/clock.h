// The engine's hand on the clock: it advances game and real time once a frame and marks the
// fixed steps. Game code reads the same Time and can only change its scale.
#pragma once

#include "platform/time.h"

namespace bay {

class Clock {
public:
  explicit Clock(Time& time) : t_(time) {}

  // Starts a frame that took `realSeconds` of real time; returns its game time.
  float beginFrame(float realSeconds) {
    ++t_.frameCount_;
    t_.realFrameTime_ = realSeconds;
    t_.realTime_ += realSeconds;
    const float dt = realSeconds * t_.timeScale_;
    t_.frameTime_ = dt;
    t_.gameTime_ += dt;
    return dt;
  }
  // While the fixed steps run, frame time reads the fixed step.
  void beginFixedSteps() {
    t_.inFixedStep_ = true;
    t_.frameTime_ = Time::kFixedStep;
  }
  void endFixedSteps(float frameTime) {
    t_.inFixedStep_ = false;
    t_.frameTime_ = frameTime;
  }

private:
  Time& t_;
};

}  // namespace bay
