// Checkpoint's gate numbers: each gate's number drawn over it on the screen, so the player sees
// the course ahead; the gate the marker waits at in gold and larger. The labels are made at the
// first frame the level's gates are known, one per gate, under this object (a span of the canvas).
// Shown only with the setting on (keys::navGateNumbers).
#pragma once

#include <vector>

#include "modes/shared/viewing_camera.h"
#include "platform/component.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

class GateNumbers : public Component {
public:
  Canvas* canvas = nullptr;
  float height = 7.5f;      // metres above the gate's foot, where its number floats
  float farthest = 260.0f;  // metres from the camera; a number farther off is not drawn

  static void describe(Describe<GateNumbers>& d) {
    d.field("canvas", &GateNumbers::canvas)
        .field("height", &GateNumbers::height)
        .field("farthest", &GateNumbers::farthest);
  }

  void onStart() override;
  void onLateFrame() override;

  // The labels made, one per gate in order (for tests).
  const std::vector<Text*>& labels() const { return labels_; }

private:
  void makeLabels();

  bool wanted_ = true;  // the setting; the labels are made either way, hidden without it
  Object* marker_ = nullptr;
  ViewingCamera camera_;
  std::vector<Object*> gates_;
  std::vector<Text*> labels_;
};

}  // namespace bay
