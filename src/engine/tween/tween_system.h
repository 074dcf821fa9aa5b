// The engine's tweens: advanced once per frame by the frame's game time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/tween.h"

namespace bay {

class TweenSystem final : public Tweens {
public:
  TweenSystem() = default;

  TweenHandle moveTo(Object& o, Vec3 target, TweenOptions opt = {}) override;
  TweenHandle moveBy(Object& o, Vec3 offset, TweenOptions opt = {}) override;
  TweenHandle rotateTo(Object& o, Vec3 target, TweenOptions opt = {}) override;
  TweenHandle rotateBy(Object& o, Vec3 degrees, TweenOptions opt = {}) override;
  bool kill(TweenHandle h) override;
  void killAll(Object& o) override;
  bool isPlaying(TweenHandle h) const override;

  // Moves every tween on by `dt` seconds of game time.
  void advance(float dt);
  // Drops the tweens of an object that is going away.
  void objectDestroyed(Object& o);
  std::size_t count() const { return tweens_.size(); }

private:
  enum class Kind { MoveTo, MoveBy, RotateTo, RotateBy };
  struct Tween {
    std::uint64_t id;
    Object* object;
    Kind kind;
    Vec3 amount;  // target or offset, by kind
    TweenOptions opt;
    float elapsed = 0.0f;  // within the current repetition, after the delay
    float delayLeft = 0.0f;
    int repetitionsDone = 0;
    bool started = false;
    bool backwards = false;  // ping-pong's return leg
    Vec3 startPosition{0.0f};
    Quat startRotation{1, 0, 0, 0};
  };
  TweenHandle add(Object& o, Kind kind, Vec3 amount, TweenOptions opt);
  void apply(Tween& t, float progress);  // progress 0..1 along the current leg, before easing
  bool step(Tween& t, float dt);         // false once it has ended

  std::vector<Tween> tweens_;
  std::uint64_t nextId_ = 1;
};

// The easing curve at progress p (0..1): 0 at p = 0, 1 at p = 1.
float ease(Ease e, float p);

}  // namespace bay
