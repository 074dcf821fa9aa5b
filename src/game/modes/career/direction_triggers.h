// The direction triggers of a Career level: while the car is inside one its guidance arrow
// shows; when the car leaves, the arrow goes and so does the trigger, so each hint is given once
// per run.
#pragma once

#include "platform/component.h"
#include "platform/contact.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scene.h"
#include "state/run_session.h"

namespace bay {

template <bool GuidanceFlags::*Flag>
class DirectionTrigger : public Component {
public:
  void onTriggerEnter(const Contact& c) override {
    if (c.other && c.other->compareTag("Player")) session.guidance.*Flag = true;
  }
  void onTriggerExit(const Contact& c) override {
    if (!c.other || !c.other->compareTag("Player")) return;
    session.guidance.*Flag = false;
    scene().destroy(&object());
  }
};

// Straight on.
class GoStraightTrigger : public DirectionTrigger<&GuidanceFlags::straightOn> {
public:
  static void describe(Describe<GoStraightTrigger>&) {}
};
// Turn right.
class TurnRightTrigger : public DirectionTrigger<&GuidanceFlags::turnRight> {
public:
  static void describe(Describe<TurnRightTrigger>&) {}
};
// Turn left.
class TurnLeftTrigger : public DirectionTrigger<&GuidanceFlags::turnLeft> {
public:
  static void describe(Describe<TurnLeftTrigger>&) {}
};
// The sign.
class SignTrigger : public DirectionTrigger<&GuidanceFlags::sign> {
public:
  static void describe(Describe<SignTrigger>&) {}
};

}  // namespace bay
