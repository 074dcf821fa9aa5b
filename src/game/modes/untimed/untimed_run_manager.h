// What the managers of the three untimed runs (Free drive, Drift, Stunt) share: no clock and no
// result, the timed modes' countdown hidden, and the ways out of the run.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace bay {

// The navigation of the three untimed runs: each reports its advertising event, then asks for
// the load.
class UntimedRunManager : public Component {
public:
  Object* timeObject = nullptr;  // the timed modes' countdown, hidden here

  template <class T>
  static void describeRun(Describe<T>& d) {
    d.field("timeObject", inherited<T>(&UntimedRunManager::timeObject))
        .op("Menu", &UntimedRunManager::Menu)
        .op("LevelSelect", &UntimedRunManager::LevelSelect)
        .op("Restart", &UntimedRunManager::Restart);
  }

  void Menu();
  void LevelSelect();  // the Career list, from every untimed run
  void Restart();      // the same mode again: the assembler reads the session's untouched mode

protected:
  void hideCountdown() {
    if (timeObject) timeObject->setActive(false);
  }
};

}  // namespace bay
