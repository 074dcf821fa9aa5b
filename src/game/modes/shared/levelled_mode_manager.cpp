#include "modes/shared/levelled_mode_manager.h"

#include "modes/shared/level_result.h"
#include "platform/scene.h"
#include "publisher/ad_show.h"

namespace bay {

void LevelledModeManager::endRun(Object* panel) {
  level_result::stopDriving(controls);
  if (panel) panel->setActive(true);
}

void LevelledModeManager::win() {
  AdShow::AdWin();
  endRun(winPanel);
  checking = false;
}

void LevelledModeManager::lose() {
  AdShow::AdLost();
  endRun(lossPanel);
  checking = false;
}

void LevelledModeManager::Menu() { level_result::toMenu(scene()); }

void LevelledModeManager::LevelSelect() { level_result::toLevelSelect(scene(), levelList_); }

void LevelledModeManager::Restart() { level_result::restart(scene()); }

void LevelledModeManager::NextLevel() { level_result::nextLevel(scene(), session.levels.*level_); }

}  // namespace bay
