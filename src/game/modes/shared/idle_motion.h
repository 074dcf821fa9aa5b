// Keeps a showpiece alive while nothing else moves it: turns it about the vertical and bobs it up
// and down (the marker over the target bay, the menu's turntable).
#pragma once

#include <cmath>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/time.h"

namespace bay {

class IdleMotion : public Component {
public:
  float degreesPerSecond = 0.0f;  // positive turns from +Z towards +X
  float bobHeight = 0.0f;         // metres above and below where it was placed
  float bobSeconds = 2.0f;        // one bob up and down

  static void describe(Describe<IdleMotion>& d) {
    d.field("degreesPerSecond", &IdleMotion::degreesPerSecond)
        .field("bobHeight", &IdleMotion::bobHeight)
        .field("bobSeconds", &IdleMotion::bobSeconds);
  }

  void onStart() override {
    rest_ = object().transform().localPosition();
    restRotation_ = object().transform().localRotation();
  }

  void onFrame() override {
    elapsed_ += time().frameTime();
    Transform& t = object().transform();
    if (degreesPerSecond != 0.0f)
      t.setLocalRotation(headingRotation(std::fmod(elapsed_ * degreesPerSecond, 360.0f)) * restRotation_);
    if (bobHeight != 0.0f && bobSeconds > 0.0f) {
      const float phase = std::fmod(elapsed_ / bobSeconds, 1.0f) * 6.2831853f;
      t.setLocalPosition(rest_ + Vec3(0.0f, bobHeight * std::sin(phase), 0.0f));
    }
  }

private:
  Vec3 rest_{0.0f};
  Quat restRotation_{1, 0, 0, 0};
  float elapsed_ = 0.0f;
};

}  // namespace bay
