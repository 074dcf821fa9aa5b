// A levelled mode won by bringing the car to rest in the level's finish area: Park's bay and
// Career's finish. Adds the car, the area test and the loss panel's reason and hint to the
// levelled base.
#pragma once

#include "modes/shared/levelled_mode_manager.h"
#include "platform/rigidbody.h"
#include "platform/ui.h"

namespace bay {

// Why a level was lost, as the loss panel says it, and what to try next time; in both languages.
struct LossReason {
  const char* english;
  const char* chinese;
  const char* hintEnglish;
  const char* hintChinese;
};

class FinishAreaManager : public LevelledModeManager {
public:
  Object* car = nullptr;
  Text* reason = nullptr;              // why the level was lost
  Text* hint = nullptr;                // what to try next time, for that reason
  float degree = 0.8f;                 // half-width of the area on each horizontal axis, metres
  float deltaX = 0.0f, deltaZ = 0.0f;  // the car's distances from the marker, metres
  Rigidbody* engineRpm = nullptr;      // the car's body, for its speed
  Object* finish = nullptr;            // the level's marker

protected:
  using LevelledModeManager::LevelledModeManager;

  template <class T>
  static void describeFinishArea(Describe<T>& d) {
    describeLevelled(d, {.winPanel = "Levelfinish", .lossPanel = "Gameover", .checking = "boolCheck"});
    d.field("car", inherited<T>(&FinishAreaManager::car))
        .field("Control", inherited<T>(&LevelledModeManager::controls))
        .field("reason", inherited<T>(&FinishAreaManager::reason))
        .field("hint", inherited<T>(&FinishAreaManager::hint))
        .field("degree", inherited<T>(&FinishAreaManager::degree))
        .field("deltaX", inherited<T>(&FinishAreaManager::deltaX))
        .field("deltaZ", inherited<T>(&FinishAreaManager::deltaZ));
  }

  // At the manager's start: the car's body and the level's marker, and the tests on.
  void startChecks();
  // Measures the car against the area into `inside`, which stays as it was without a car or a marker.
  void measure(bool& inside);
  // Inside and at rest: the level is won.
  bool stoppedIn(bool inside) const;
  // The loss panel's reason and its hint, in the display language.
  void giveReason(const LossReason& why);
};

}  // namespace bay
