// What the managers of the three levelled modes (Park, Career, Checkpoint) share: the result
// panels and the on-screen controls, the switch of the win and loss tests, the steps of a result
// and the ways out of a level. Each mode's describe() registers them under its content's keys.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "state/run_session.h"

namespace bay {

class LevelledModeManager : public Component {
public:
  Object* winPanel = nullptr;
  Object* lossPanel = nullptr;
  Object* controls = nullptr;  // the on-screen controls, hidden at a result
  bool checking = false;       // the win and loss tests run: one result per run

  void Menu();
  void LevelSelect();  // the mode's own level list
  void Restart();      // the same level again
  void NextLevel();    // the next level, or the menu after the last one

protected:
  // The content's names of the shared fields, which differ between the modes.
  struct Keys {
    const char* winPanel;
    const char* lossPanel;
    const char* checking;
  };

  // `levelList`: the mode's level-selection scene; `level`: its selected level in the session;
  // `bestTimeKey`: the stored key of a level's best winning time.
  LevelledModeManager(const char* levelList, int SelectedLevels::*level, std::string (*bestTimeKey)(int))
      : levelList_(levelList), level_(level), bestTimeKey_(bestTimeKey) {}

  template <class T>
  static void describeLevelled(Describe<T>& d, const Keys& keys) {
    d.field(keys.winPanel, inherited<T>(&LevelledModeManager::winPanel))
        .field(keys.lossPanel, inherited<T>(&LevelledModeManager::lossPanel))
        .field(keys.checking, inherited<T>(&LevelledModeManager::checking))
        .op("Menu", &LevelledModeManager::Menu)
        .op("LevelSelect", &LevelledModeManager::LevelSelect)
        .op("Restart", &LevelledModeManager::Restart)
        .op("NextLevel", &LevelledModeManager::NextLevel);
  }

  int selectedLevel() const { return session.levels.*level_; }

  // The run's clock starts: at the manager's start. It runs on game time, so a pause stops it.
  void startClock();

  // The steps of a result. The car is let go to coast to rest behind the panel, and nothing
  // drives it, pauses the game or brings the controls back from then on. The panel's time line
  // shows the run's time and the level's best, which a win on the win panel may set.
  void endRun(Object* panel);
  // Won: reported, the win panel up, the tests stopped. The mode saves its progress.
  void win();
  // Lost: reported, the loss panel up, the tests stopped. The mode gives the reason.
  void lose();

private:
  void showTimes(Object* panel);
  const char* levelList_;
  int SelectedLevels::*level_;
  std::string (*bestTimeKey_)(int);
  double startedAt_ = 0.0;
};

}  // namespace bay
