// Park mode: the clock, the target bay, the win with one to three stars and the loss.
#pragma once

#include <vector>

#include "modes/park/time_limit_trigger.h"
#include "modes/shared/finish_area_manager.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

class ParkManager : public FinishAreaManager {
public:
  std::vector<Object*> stars;  // shown for 1, 2 and 3 stars
  float timer = 90.0f;         // the level's time limit, seconds
  float timer2 = 0.0f;         // seconds left, for the stars
  bool zamanDevam = false;     // the clock runs
  Image* time = nullptr;       // the time bar: its fill is the part of the limit left
  TimeLimitTrigger* dp = nullptr;

  ParkManager();
  static void describe(Describe<ParkManager>& d);

  void onStart() override;
  void onFrame() override;

private:
  bool LevelFinish();
  void GameOver();
};

}  // namespace bay
