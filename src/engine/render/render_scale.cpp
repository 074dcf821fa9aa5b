#include "engine/render/render_scale.h"

#include <algorithm>

namespace bay {

namespace {
constexpr float kEpsilon = 1e-4f;
constexpr int kWeakAfter = 3;  // slow windows at the lowest scale before settling for 30 fps
}  // namespace

RenderScaleController::RenderScaleController(Tuning t) : t_(t) {
  t_.window = std::max(t_.window, 1);
  t_.minScale = std::clamp(t_.minScale, 0.25f, 1.0f);
  t_.maxScale = std::clamp(t_.maxScale, t_.minScale, 1.0f);
  reset();
}

void RenderScaleController::reset() {
  scale_ = t_.maxScale;
  targetFps_ = t_.fastFps;
  recent_.clear();
  next_ = 0;
  settling_ = 0;
  onTime_ = 0;
  upAfter_ = t_.upAfter;
  sinceUp_ = -1;
  slowAtFloor_ = 0;
}

void RenderScaleController::change(float to) {
  scale_ = std::clamp(to, t_.minScale, t_.maxScale);
  recent_.clear();
  next_ = 0;
  settling_ = t_.settle;
  onTime_ = 0;
}

float RenderScaleController::update(double frameMs) {
  if (settling_ > 0) {
    --settling_;
    return scale_;
  }
  if (int(recent_.size()) < t_.window)
    recent_.push_back(frameMs);
  else
    recent_[next_] = frameMs;
  next_ = (next_ + 1) % std::size_t(t_.window);
  const double limitMs = 1000.0 / targetFps_ * t_.slack;

  if (int(recent_.size()) == t_.window) {
    // The median, so one long frame (a hitch, a scene's first use of a mesh) changes nothing.
    std::vector<double> sorted = recent_;
    std::nth_element(sorted.begin(), sorted.begin() + t_.window / 2, sorted.end());
    if (sorted[std::size_t(t_.window / 2)] > limitMs) {
      // A step up that proved too much goes back to where it held, and waits longer to try again.
      const bool failedStepUp = sinceUp_ >= 0;
      if (failedStepUp) upAfter_ = std::min(upAfter_ * 2, t_.maxUpAfter);
      sinceUp_ = -1;
      if (scale_ > t_.minScale + kEpsilon) {
        slowAtFloor_ = 0;
        change(scale_ - (failedStepUp ? t_.stepUp : t_.stepDown));
      } else {
        if (++slowAtFloor_ >= kWeakAfter && targetFps_ > t_.weakFps) {
          targetFps_ = t_.weakFps;
          slowAtFloor_ = 0;
        }
        change(scale_);
      }
      return scale_;
    }
  }

  onTime_ = frameMs <= limitMs ? onTime_ + 1 : 0;
  if (sinceUp_ >= 0 && ++sinceUp_ >= 2 * t_.window) {
    sinceUp_ = -1;  // the step up held
    upAfter_ = t_.upAfter;
  }
  if (onTime_ >= upAfter_ && scale_ < t_.maxScale - kEpsilon) {
    change(scale_ + t_.stepUp);
    sinceUp_ = 0;
  }
  return scale_;
}

}  // namespace bay
