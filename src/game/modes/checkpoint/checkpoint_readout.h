// The Checkpoint HUD's words: the gate to drive for ("GATE 2/5") and how far off the marker is.
#pragma once

#include <cmath>
#include <string>

#include "modes/checkpoint/checkpoint_gates.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "language/language_manager.h"

namespace bay {

class CheckpointReadout : public Component {
public:
  Text* gate = nullptr;
  Text* distance = nullptr;
  Object* car = nullptr;

  static void describe(Describe<CheckpointReadout>& d) {
    d.field("gate", &CheckpointReadout::gate)
        .field("distance", &CheckpointReadout::distance)
        .field("car", &CheckpointReadout::car);
  }

  void onStart() override { marker_ = scene().findWithTag("cp"); }

  void onFrame() override {
    const bool chinese = LanguageManager::mLanguage == 1;
    const int shown = CheckpointGates::cp_point < CheckpointGates::cp_total ? CheckpointGates::cp_point + 1 : CheckpointGates::cp_total;
    if (gate)
      gate->text = (chinese ? "检查点 " : "GATE ") + std::to_string(shown) + "/" + std::to_string(CheckpointGates::cp_total);
    if (distance && car && marker_) {
      const Vec3 d = marker_->transform().position() - car->transform().position();
      distance->text = std::to_string(int(std::lround(std::hypot(d.x, d.z)))) + (chinese ? " 米" : " m");
    }
  }

private:
  Object* marker_ = nullptr;
};

}  // namespace bay
