// Spins its object endlessly, half a turn a second about its own vertical axis, and bobs `alt`
// (when set) 0.8 down and back. The half turn restarts from the start orientation each second,
// so only objects that look the same after half a turn seem to spin smoothly.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/tween.h"

namespace bay {

class Rotate : public Component {
public:
  Object* alt = nullptr;  // bobs up and down; may be empty

  static void describe(Describe<Rotate>& d) { d.field("alt", &Rotate::alt); }

  void onStart() override {
    TweenOptions spin;  // the facility's own duration: one second
    spin.ease = Ease::Linear;
    spin.loop = LoopType::Loop;
    tweens().rotateBy(object(), Vec3(0.0f, 180.0f, 0.0f), spin);
    if (!alt) return;
    TweenOptions bob;
    bob.ease = Ease::Linear;
    bob.loop = LoopType::PingPong;
    // Down its own vertical axis, which is its parent's only when it isn't turned.
    tweens().moveBy(*alt, alt->transform().localRotation() * Vec3(0.0f, -0.8f, 0.0f), bob);
  }
};

}  // namespace bay
