// Tweens: timed moves and turns of an object's local position or rotation, advanced once per
// frame in game time (frozen while the time scale is 0). A tween ends with its object.
#pragma once

#include <cstdint>

#include "platform/math.h"

namespace bay {

class Object;

enum class Ease { Linear, ExpoInOut, ExpoOut };
enum class LoopType {
  None,      // play once
  Loop,      // each repetition starts again from where the tween began
  PingPong,  // forwards, then backwards, and so on
};

struct TweenOptions {
  float duration = 1.0f;  // seconds of game time per repetition
  Ease ease = Ease::ExpoOut;
  LoopType loop = LoopType::None;
  int loops = -1;      // repetitions with Loop or PingPong; -1 = endless
  float delay = 0.0f;  // seconds before it starts
};

struct TweenHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Tweens {
public:
  virtual ~Tweens() = default;
  // Local position to `target`, or by `offset` from where it is when the tween starts.
  virtual TweenHandle moveTo(Object& o, Vec3 target, TweenOptions opt = {}) = 0;
  virtual TweenHandle moveBy(Object& o, Vec3 offset, TweenOptions opt = {}) = 0;
  // Local rotation to Euler angles `target` (degrees), or by `degrees` about the object's own
  // axes from its rotation when the tween starts (turns past 180 degrees are kept).
  virtual TweenHandle rotateTo(Object& o, Vec3 target, TweenOptions opt = {}) = 0;
  virtual TweenHandle rotateBy(Object& o, Vec3 degrees, TweenOptions opt = {}) = 0;
  // Stops a tween where it is; false if it had already ended.
  virtual bool kill(TweenHandle h) = 0;
  // Stops every tween of the object.
  virtual void killAll(Object& o) = 0;
  virtual bool isPlaying(TweenHandle h) const = 0;
};

}  // namespace bay
