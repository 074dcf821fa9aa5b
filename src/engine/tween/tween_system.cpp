#include "engine/tween/tween_system.h"

#include <algorithm>

#include <tweeny/easing.h>

#include "platform/object.h"

namespace bay {

float ease(Ease e, float p) {
  if (p <= 0.0f) return 0.0f;
  if (p >= 1.0f) return 1.0f;  // the exponential curves stop just short of 1: land exactly
  switch (e) {
    case Ease::Linear: return tweeny::easing::linear.run(p, 0.0f, 1.0f);
    case Ease::ExpoInOut: return tweeny::easing::exponentialInOut.run(p, 0.0f, 1.0f);
    case Ease::ExpoOut: return tweeny::easing::exponentialOut.run(p, 0.0f, 1.0f);
  }
  return p;
}

TweenHandle TweenSystem::add(Object& o, Kind kind, Vec3 amount, TweenOptions opt) {
  Tween t{nextId_++, &o, kind, amount, opt, 0.0f, 0.0f};
  t.delayLeft = std::max(0.0f, opt.delay);
  if (opt.loop == LoopType::None) t.opt.loops = 1;
  if (t.opt.loops == 0) t.opt.loops = 1;
  tweens_.push_back(t);
  // A tween without delay takes its starting point now, so a second tween started in the same
  // frame sees where the first began.
  if (t.delayLeft == 0.0f) {
    Tween& added = tweens_.back();
    added.started = true;
    added.startPosition = o.transform().localPosition();
    added.startRotation = o.transform().localRotation();
  }
  return TweenHandle{t.id};
}

TweenHandle TweenSystem::moveTo(Object& o, Vec3 target, TweenOptions opt) { return add(o, Kind::MoveTo, target, opt); }
TweenHandle TweenSystem::moveBy(Object& o, Vec3 offset, TweenOptions opt) { return add(o, Kind::MoveBy, offset, opt); }
TweenHandle TweenSystem::rotateTo(Object& o, Vec3 target, TweenOptions opt) {
  return add(o, Kind::RotateTo, target, opt);
}
TweenHandle TweenSystem::rotateBy(Object& o, Vec3 degrees, TweenOptions opt) {
  return add(o, Kind::RotateBy, degrees, opt);
}

bool TweenSystem::kill(TweenHandle h) {
  auto before = tweens_.size();
  std::erase_if(tweens_, [&](const Tween& t) { return t.id == h.id; });
  return tweens_.size() != before;
}

void TweenSystem::killAll(Object& o) {
  std::erase_if(tweens_, [&](const Tween& t) { return t.object == &o; });
}

bool TweenSystem::isPlaying(TweenHandle h) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == h.id; });
}

void TweenSystem::objectDestroyed(Object& o) { killAll(o); }

void TweenSystem::apply(Tween& t, float progress) {
  float k = ease(t.opt.ease, t.backwards ? 1.0f - progress : progress);
  Transform& tr = t.object->transform();
  switch (t.kind) {
    case Kind::MoveTo: tr.setLocalPosition(glm::mix(t.startPosition, t.amount, k)); break;
    case Kind::MoveBy: tr.setLocalPosition(t.startPosition + t.amount * k); break;
    case Kind::RotateTo: tr.setLocalRotation(glm::slerp(t.startRotation, quatFromEuler(t.amount), k)); break;
    // About the object's own axes, so a turn past 180 degrees keeps its direction.
    case Kind::RotateBy: tr.setLocalRotation(t.startRotation * quatFromEuler(t.amount * k)); break;
  }
}

bool TweenSystem::step(Tween& t, float dt) {
  if (!t.started) {
    t.delayLeft -= dt;
    if (t.delayLeft > 0.0f) return true;
    dt = -t.delayLeft;
    t.started = true;
    t.startPosition = t.object->transform().localPosition();
    t.startRotation = t.object->transform().localRotation();
  }
  const float duration = std::max(t.opt.duration, 0.0f);
  t.elapsed += dt;
  // A long frame may finish several repetitions at once.
  while (duration == 0.0f || t.elapsed >= duration) {
    apply(t, 1.0f);
    ++t.repetitionsDone;
    if (t.opt.loops > 0 && t.repetitionsDone >= t.opt.loops) return false;
    t.elapsed = duration == 0.0f ? 0.0f : t.elapsed - duration;
    if (t.opt.loop == LoopType::PingPong)
      t.backwards = !t.backwards;
    else
      apply(t, 0.0f);                   // Loop: back to where the tween began
    if (duration == 0.0f) return true;  // an endless zero-length tween advances once a frame
  }
  apply(t, t.elapsed / duration);
  return true;
}

void TweenSystem::advance(float dt) {
  if (dt <= 0.0f) return;
  // Tweens added by the tweens' own effects wait for the next frame.
  std::size_t n = tweens_.size();
  std::vector<std::uint64_t> ended;
  for (std::size_t i = 0; i < n; ++i)
    if (!step(tweens_[i], dt)) ended.push_back(tweens_[i].id);
  if (!ended.empty())
    std::erase_if(tweens_, [&](const Tween& t) { return std::find(ended.begin(), ended.end(), t.id) != ended.end(); });
}

}  // namespace bay
