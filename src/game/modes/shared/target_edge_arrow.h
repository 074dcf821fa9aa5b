// The arrow towards the screen's edge that points to where the level wants the car next while
// the camera can't see it: Checkpoint's next gate (the marker tagged "cp"), Career's finish. It
// runs on an ellipse inside the controls (edge_arrow_placement.h) and carries the distance from
// the car. Shown only with the setting on (keys::navEdgeArrow).
#pragma once

#include "modes/shared/viewing_camera.h"
#include "platform/component.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

class TargetEdgeArrow : public Component {
public:
  Object* car = nullptr;
  Canvas* canvas = nullptr;
  Object* arrow = nullptr;    // the arrow's holder, placed on the ellipse
  Object* pointer = nullptr;  // the arrow picture under it, turned to the target
  Text* distance = nullptr;   // under the holder too, kept upright
  // Canvas units from the screen's sides (x) and its top and bottom (y) to the ellipse the arrow
  // runs on: inside the pedals and the wheel, below the signal buttons and the speed box.
  Vec2 inset{420.0f, 350.0f};
  float pointing = 0.0f;  // readout: the bearing the arrow shows, degrees clockwise from ahead
  bool showing = false;   // readout: the arrow is on screen

  static void describe(Describe<TargetEdgeArrow>& d);

  void onStart() override;
  void onLateFrame() override;

private:
  Object* target_ = nullptr;
  ViewingCamera camera_;
  bool wanted_ = true;
  void show(bool on);
};

}  // namespace bay
