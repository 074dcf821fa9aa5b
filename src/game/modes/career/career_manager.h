// Career mode's manager: reach the finish and stop there without running a red light, taking a
// wrong road or crashing. No clock.
// Its statics are shared across the game and outlive scene loads.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"
#include "platform/rigidbody.h"
#include "platform/ui.h"

namespace bay {

class CareerManager : public Component {
public:
  static inline bool EndGameState = false;  // the car is inside the finish area

  Object* car = nullptr;
  Object* Gameover = nullptr;     // the loss panel
  Object* Levelfinish = nullptr;  // the win panel
  Object* Control = nullptr;      // the on-screen controls, hidden at a result
  Text* reason = nullptr;         // why the level was lost
  Object* timeObject = nullptr;   // the timed modes' clock, hidden here
  float degree = 0.8f;            // half-width of the finish area on each horizontal axis, metres
  float deltaX = 0.0f, deltaZ = 0.0f;
  Rigidbody* engineRpm = nullptr;  // the car's body, for its speed
  Object* finish = nullptr;        // the level's finish marker
  bool boolCheck = false;          // the win and loss tests run

  static void describe(Describe<CareerManager>& d);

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
