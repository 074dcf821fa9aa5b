// Stunt's manager: an untimed run on the stunt park; the respawn object keeps the car on its wheels.
#pragma once

#include "modes/untimed/untimed_run_manager.h"

namespace bay {

class StuntManager : public UntimedRunManager {
public:
  static void describe(Describe<StuntManager>& d) { describeRun(d); }
  void onStart() override { hideCountdown(); }
};

}  // namespace bay
