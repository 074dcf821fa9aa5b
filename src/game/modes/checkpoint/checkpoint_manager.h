// Checkpoint mode's manager: the time bar, the win when every gate is passed, the loss when
// the bar runs empty. Crashes do not end a run.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

class CheckpointManager : public Component {
public:
  Object* ana = nullptr;       // the control panel, "Control"
  Object* timeUp = nullptr;    // the loss panel
  Object* finished = nullptr;  // the win panel
  float timer = 90.0f;         // the level's time limit, seconds
  bool zamanDevam = false;     // the clock runs
  Image* time = nullptr;       // the time bar "timeBar": its fill is the part of the limit left
  Text* collected = nullptr;   // "Collected N" on the win panel
  bool updateCheck = false;    // the win and loss tests run

  static void describe(Describe<CheckpointManager>& d);

  void onStart() override;
  void onFrame() override;

  void Menu();
  void LevelSelect();
  void Restart();
  void NextLevel();

private:
  bool GameOver();
  void Finished();
  void Reset();
};

}  // namespace bay
