// Keeps a renderer of a level template at a fixed colour.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/render.h"

namespace bay {

class CarColor : public Component {
public:
  Color carColor{1.0f};
  MeshRenderer* carRenderer = nullptr;  // the renderer of its own object, found when created

  static void describe(Describe<CarColor>& d) { d.field("carColor", &CarColor::carColor); }

  void onCreated() override { carRenderer = object().getComponent<MeshRenderer>(); }
  void onFrame() override {
    if (carRenderer) carRenderer->material(0).setColor(Material::kColor, carColor);
  }
};

}  // namespace bay
