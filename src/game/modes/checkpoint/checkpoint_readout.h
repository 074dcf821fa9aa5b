// The Checkpoint HUD's words: the gate to drive for ("GATE 2/5") and how far off the marker is.
#pragma once

#include <cmath>
#include <string>

#include "language/language_manager.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "state/run_session.h"

namespace bay {

// Rewrites the HUD's gate and distance texts each frame from the session's counters and the
// marker's position. CheckpointGates moves that same marker from gate to gate, so finding it once
// at start is enough.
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
    const CheckpointCounters& c = session.checkpoint;
    // The gate being driven for is one past those passed: 1 of 5 passed shows 2/5. With all five
    // passed it stays at 5/5.
    const int shown = c.passed < c.gates ? c.passed + 1 : c.gates;
    if (gate) gate->text = (chinese ? "检查点 " : "GATE ") + std::to_string(shown) + "/" + std::to_string(c.gates);
    if (distance && car && marker_) {
      // Only x and z are used below, so a marker 3 m across and 4 m ahead reads 5 m at any height.
      const Vec3 d = marker_->transform().position() - car->transform().position();
      distance->text = std::to_string(int(std::lround(std::hypot(d.x, d.z)))) + (chinese ? " 米" : " m");
    }
  }

private:
  Object* marker_ = nullptr;
};

}  // namespace bay
