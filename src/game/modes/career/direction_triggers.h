// The direction triggers of a Career level: while the car is inside one its guidance arrow
// shows; when the car leaves, the arrow goes and so does the trigger, so each hint is given once
// per run.
#pragma once

#include "modes/career/guidance_arrows.h"
#include "platform/component.h"
#include "platform/contact.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scene.h"

namespace bay {

template <bool* Flag>
class DirectionTrigger : public Component {
public:
  void onTriggerEnter(const Contact& c) override {
    if (c.other && c.other->compareTag("Player")) *Flag = true;
  }
  void onTriggerExit(const Contact& c) override {
    if (!c.other || !c.other->compareTag("Player")) return;
    *Flag = false;
    scene().destroy(&object());
  }
};

// Straight on.
class GoStraightTrigger : public DirectionTrigger<&GuidanceArrows::ileri_git> {
public:
  static void describe(Describe<GoStraightTrigger>&) {}
};
// Turn right.
class TurnRightTrigger : public DirectionTrigger<&GuidanceArrows::saga_don> {
public:
  static void describe(Describe<TurnRightTrigger>&) {}
};
// Turn left.
class TurnLeftTrigger : public DirectionTrigger<&GuidanceArrows::sola_don> {
public:
  static void describe(Describe<TurnLeftTrigger>&) {}
};
// The sign.
class SignTrigger : public DirectionTrigger<&GuidanceArrows::sign> {
public:
  static void describe(Describe<SignTrigger>&) {}
};

}  // namespace bay
