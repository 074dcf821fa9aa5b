// The checkpoint marker's gate trigger: counts one pass per entry of the car.
// Its index is the run's (RunSession::checkpoint.nextGate), back to the first gate when the run starts.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"
#include "state/run_session.h"

namespace bay {

class CheckpointGates;

class GateTrigger : public Component {
public:
  CheckpointGates* cp = nullptr;  // the level's controller
  bool next = false;              // a pass may count: false from a counted entry until the car leaves

  static void describe(Describe<GateTrigger>& d) {
    d.field("next", &GateTrigger::next).staticField("point_number", &session.checkpoint.nextGate);
  }

  void onEnabled() override;
  void onStart() override;
  void onTriggerEnter(const Contact& c) override;
  void onTriggerExit(const Contact& c) override;
};

}  // namespace bay
