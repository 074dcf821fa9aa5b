// Free drive's manager: no clock and no result; it hides the countdown when the run starts and
// offers the ways out of the run.
#pragma once

#include "modes/untimed/untimed_run_manager.h"

namespace bay {

class FreeRunManager : public UntimedRunManager {
public:
  static void describe(Describe<FreeRunManager>& d) { describeRun(d); }
  void onStart() override { hideCountdown(); }
};

}  // namespace bay
