// The speed in km/h as a number beside the speed dial: parking speeds are a sliver of the dial's
// 0 to 240, a number reads at a glance.
#pragma once

#include <cmath>
#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "platform/vehicle_controller.h"

namespace bay {

class SpeedReadout : public Component {
public:
  Object* car = nullptr;  // the player's car
  int shown = 0;          // km/h on the readout

  static void describe(Describe<SpeedReadout>& d) {
    d.field("car", &SpeedReadout::car).field("shown", &SpeedReadout::shown);
  }

  // After the car has moved, as the dial's needle.
  void onLateFrame() override {
    Text* text = object().getComponent<Text>();
    auto* controller = car ? car->getComponent<VehicleController>() : nullptr;
    if (!text || !controller) return;
    shown = int(std::lround(std::fabs(controller->speed()) * 3.6f));
    text->text = std::to_string(shown);
  }
};

}  // namespace bay
