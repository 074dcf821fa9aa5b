// Career mode's manager: reach the finish and stop there without running a red light, taking a
// wrong road or crashing. No clock.
#pragma once

#include "modes/shared/finish_area_manager.h"
#include "platform/registry.h"

namespace bay {

class CareerManager : public FinishAreaManager {
public:
  Object* timeObject = nullptr;  // the timed modes' clock, hidden here

  CareerManager();
  static void describe(Describe<CareerManager>& d);

  void onStart() override;
  void onFrame() override;

private:
  bool LevelFinish();
  void GameOver();
};

}  // namespace bay
