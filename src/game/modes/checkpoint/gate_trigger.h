// The checkpoint marker's gate trigger: counts one pass per entry of the car.
// Its statics are shared across the game and outlive scene loads.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class CheckpointGates;

class GateTrigger : public Component {
public:
  static inline int point_number = 0;  // index of the next gate

  CheckpointGates* cp = nullptr;  // the level's controller
  bool next = false;         // a pass may count: false from a counted entry until the car leaves

  static void describe(Describe<GateTrigger>& d) { d.field("next", &GateTrigger::next).staticField("point_number", &point_number); }

  void onEnabled() override;
  void onStart() override;
  void onTriggerEnter(const Contact& c) override;
  void onTriggerExit(const Contact& c) override;
};

}  // namespace bay
