// On the player's car: hands each wheel of the vehicle kit its model, so the models steer and
// spin with the wheels (the car's physics and its model are separate templates).
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/vehicle_controller.h"

namespace bay {

class WheelModels : public Component {
public:
  std::vector<Object*> wheels;  // objects with a VehicleWheel
  std::vector<Object*> models;  // the model of each, in the same order

  static void describe(Describe<WheelModels>& d) {
    d.field("wheels", &WheelModels::wheels).field("models", &WheelModels::models);
  }

  void onCreated() override {
    for (std::size_t i = 0; i < wheels.size() && i < models.size(); ++i)
      if (VehicleWheel* w = wheels[i] ? wheels[i]->getComponent<VehicleWheel>() : nullptr) w->visual = models[i];
  }
};

}  // namespace bay
