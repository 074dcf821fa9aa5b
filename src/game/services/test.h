// A debug pause: Space stops the clock.
#pragma once

#include "platform/component.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/time.h"

namespace bay {

class Test : public Component {
public:
  static void describe(Describe<Test>&) {}

  void onFrame() override {
    if (!input().keyDown(Key::Space)) return;
    time().setTimeScale(0.0f);
    log().info("pasueee");
  }
};

}  // namespace bay
