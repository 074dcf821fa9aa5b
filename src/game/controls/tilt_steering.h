// Steering by tilting the device: the sideways pull of gravity, in g, times full lock. No clamp:
// tilting past 1 g sideways (a shake) turns past full lock and the car's controller clamps it.
// On the desktop the steer keys work the arrows' steering in this scheme too (DesktopControls):
// while they hold the wheel or bring it back the tilt gives way. Behind a result panel nothing
// steers.
#pragma once

#include "controls/arrow_steering.h"
#include "controls/control_panel.h"
#include "controls/steering_wheel.h"
#include "platform/component.h"
#include "platform/input.h"
#include "platform/registry.h"

namespace bay {

class TiltSteering : public Component {
public:
  static void describe(Describe<TiltSteering>&) {}
  void onFrame() override {
    if (ControlPanel::resultShown || ArrowSteering::steering()) return;
    SteeringWheel::wheelAngle = (0.0f - input().acceleration().x) * 500.0f;
  }
};

}  // namespace bay
