// Game time, real time and the time scale. One engine-wide clock; it outlives scene loads.
#pragma once

#include <cstdint>

namespace bay {

class Time {
public:
  static constexpr float kFixedStep = 0.02f;  // seconds of game time per physics step

  float frameTime() const { return frameTime_; }          // this frame's game time in s (real x scale)
  float realFrameTime() const { return realFrameTime_; }  // this frame's real time in s
  double gameTime() const { return gameTime_; }           // game seconds since the program started
  double realTime() const { return realTime_; }           // real seconds since the program started
  float timeScale() const { return timeScale_; }
  // 0 pauses the game: no physics steps, game-time waits and tweens freeze. Negative counts as 0.
  void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  float fixedStep() const { return kFixedStep; }
  // True while fixed-step handlers and physics run; frameTime() then reads the fixed step.
  bool inFixedStep() const { return inFixedStep_; }
  std::uint64_t frameCount() const { return frameCount_; }

private:
  friend class Clock;  // the engine advances it once a frame
  float frameTime_ = 0.0f;
  float realFrameTime_ = 0.0f;
  double gameTime_ = 0.0;
  double realTime_ = 0.0;
  float timeScale_ = 1.0f;
  bool inFixedStep_ = false;
  std::uint64_t frameCount_ = 0;
};

}  // namespace bay
