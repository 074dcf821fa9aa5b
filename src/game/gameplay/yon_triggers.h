// The direction triggers of a Career level: while the car is inside one its guidance arrow
// shows; when the car leaves, the arrow goes and so does the trigger, so each hint is given once
// per run.
#pragma once

#include "gameplay/ok_manager.h"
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
class yon_ileri : public DirectionTrigger<&OkManager::ileri_git> {
public:
  static void describe(Describe<yon_ileri>&) {}
};
// Turn right.
class yon_sag : public DirectionTrigger<&OkManager::saga_don> {
public:
  static void describe(Describe<yon_sag>&) {}
};
// Turn left.
class yon_sol : public DirectionTrigger<&OkManager::sola_don> {
public:
  static void describe(Describe<yon_sol>&) {}
};
// The sign.
class yon_sign : public DirectionTrigger<&OkManager::sign> {
public:
  static void describe(Describe<yon_sign>&) {}
};

}  // namespace bay
