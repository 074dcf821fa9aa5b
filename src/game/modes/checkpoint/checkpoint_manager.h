// Checkpoint mode's manager: the time bar, the win when every gate is passed, the loss when
// the bar runs empty. Crashes do not end a run.
#pragma once

#include "modes/shared/levelled_mode_manager.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

class CheckpointManager : public LevelledModeManager {
public:
  float timer = 90.0f;        // the level's time limit, seconds
  bool zamanDevam = false;    // the clock runs
  Image* time = nullptr;      // the time bar "timeBar": its fill is the part of the limit left
  Text* collected = nullptr;  // "Collected N" on the win panel

  CheckpointManager();
  static void describe(Describe<CheckpointManager>& d);

  void onStart() override;
  void onFrame() override;

private:
  bool GameOver();
  void Finished();
};

}  // namespace bay
