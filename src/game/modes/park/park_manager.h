// Park mode: the clock, the target bay, the win with one to three stars and the loss.
#pragma once

#include <vector>

#include "modes/park/time_limit_trigger.h"
#include "platform/component.h"
#include "platform/registry.h"
#include "platform/rigidbody.h"
#include "platform/ui.h"

namespace bay {

class ParkManager : public Component {
public:
  static inline bool EndGameState = false;  // the car is inside the target area

  Object* car = nullptr;
  Object* Gameover = nullptr;     // the loss panel
  Object* Levelfinish = nullptr;  // the win panel
  Object* Control = nullptr;      // the on-screen controls, hidden at a result
  std::vector<Object*> stars;     // shown for 1, 2 and 3 stars
  float timer = 90.0f;            // the level's time limit, seconds
  float timer2 = 0.0f;            // seconds left, for the stars
  bool zamanDevam = false;        // the clock runs
  Image* time = nullptr;          // the time bar: its fill is the part of the limit left
  Text* reason = nullptr;         // why the level was lost
  float degree = 0.8f;            // half-width of the target area on each horizontal axis, metres
  float deltaX = 0.0f, deltaZ = 0.0f;
  Rigidbody* engineRpm = nullptr;  // the car's body, for its speed
  Object* finish = nullptr;        // the level's target marker
  bool boolCheck = false;          // the win and loss tests run
  TimeLimitTrigger* dp = nullptr;

  static void describe(Describe<ParkManager>& d);

  void onStart() override;
  void onFrame() override;

  void Menu();
  void LevelSelect();
  void Restart();
  void NextLevel();

private:
  void FinishControl();
  bool LevelFinish();
  void GameOver();
  void Reset();
};

}  // namespace bay
