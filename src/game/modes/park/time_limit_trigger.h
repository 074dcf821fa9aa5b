// A Park level's time limit, on a trigger that goes away when the car drives through it.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scene.h"

namespace bay {

class TimeLimitTrigger : public Component {
public:
  float timer = 90.0f;  // the level's time limit in seconds

  static void describe(Describe<TimeLimitTrigger>& d) { d.field("timer", &TimeLimitTrigger::timer); }

  void onTriggerEnter(const Contact& c) override {
    if (c.other && c.other->compareTag("Player")) scene().destroy(&object());
  }
};

}  // namespace bay
