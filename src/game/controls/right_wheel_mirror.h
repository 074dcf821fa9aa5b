// On a control near the pedals: with the steering wheel on the right (the saved "control" is 1)
// the wheel takes the bottom right corner, so the control moves to the mirror place on the left.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "state/persistent_keys.h"

namespace bay {

class RightWheelMirror : public Component {
public:
  static void describe(Describe<RightWheelMirror>&) {}

  // Before the first layout of the scene.
  void onCreated() override {
    if (!services().store || keys::control.read(store()) != 1) return;
    UiRect* r = object().getComponent<UiRect>();
    if (!r) return;
    const Vec2 min = r->anchorMin, max = r->anchorMax;
    r->anchorMin.x = 1.0f - max.x;
    r->anchorMax.x = 1.0f - min.x;
    r->pivot.x = 1.0f - r->pivot.x;
    Vec3 p = transform().localPosition();
    p.x = -p.x;
    transform().setLocalPosition(p);
  }
};

}  // namespace bay
