// In a level template: puts the player's car at the level's start.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scene.h"

namespace bay {

class CarPosition : public Component {
public:
  Object* car = nullptr;  // found when created
  Vec3 carPos{0.0f};      // start position
  int rot = 0;            // start heading in degrees about the vertical

  static void describe(Describe<CarPosition>& d) {
    d.field("carPos", &CarPosition::carPos).field("rot", &CarPosition::rot);
  }

  void onCreated() override { car = scene().find("Car_0"); }
  void onStart() override {
    if (car) car->transform().place(carPos, float(rot));
  }
};

}  // namespace bay
