// Steering by tilting the device: the sideways pull of gravity, in g, times full lock. No clamp:
// tilting past 1 g sideways (a shake) turns past full lock and the car's controller clamps it.
// On the desktop the steer keys work the arrows' steering in this scheme too (DesktopControls):
// while they hold the wheel or bring it back the tilt gives way. Behind a result panel nothing
// steers.
#pragma once

#include "driving/button_ic.h"
#include "driving/ok_kontrol.h"
#include "driving/steer.h"
#include "platform/component.h"
#include "platform/input.h"
#include "platform/registry.h"

namespace bay {

class tilt : public Component {
public:
  static void describe(Describe<tilt>&) {}
  void onFrame() override {
    if (button_ic::resultShown || ok_kontrol::steering()) return;
    steer::wheelAngle = (0.0f - input().acceleration().x) * 500.0f;
  }
};

}  // namespace bay
