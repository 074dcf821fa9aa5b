// Jiggles its object: every `wait` seconds of game time it jumps to a random point within
// `wiggleAmount` of its parent's origin (a badge that asks to be looked at).
#pragma once

#include "platform/component.h"
#include "platform/registry.h"

namespace bay::MoreGames {

class SimpleWiggleAnimation : public Component {
public:
  float wiggleAmount = 0.7f;  // distance units (canvas units on a canvas)
  float wait = 0.7f;          // seconds

  static void describe(Describe<SimpleWiggleAnimation>& d) {
    d.field("wiggleAmount", &SimpleWiggleAnimation::wiggleAmount).field("wait", &SimpleWiggleAnimation::wait);
  }

  void onStart() override;

private:
  Routine wiggle();
};

}  // namespace bay::MoreGames
