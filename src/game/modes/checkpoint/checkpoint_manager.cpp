#include "modes/checkpoint/checkpoint_manager.h"

#include "modes/checkpoint/checkpoint_gates.h"
#include "modes/shared/level_result.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "publisher/ad_show.h"
#include "state/level_buttons.h"
#include "state/persistent_keys.h"
#include "state/scene_names.h"

namespace bay {

void CheckpointManager::describe(Describe<CheckpointManager>& d) {
  d.field("timeUp", &CheckpointManager::timeUp)
      .field("finished", &CheckpointManager::finished)
      .field("timer", &CheckpointManager::timer)
      .field("zamanDevam", &CheckpointManager::zamanDevam)
      .field("time", &CheckpointManager::time)
      .field("collected", &CheckpointManager::collected)
      .field("updateCheck", &CheckpointManager::updateCheck)
      .op("Menu", &CheckpointManager::Menu)
      .op("LevelSelect", &CheckpointManager::LevelSelect)
      .op("Restart", &CheckpointManager::Restart)
      .op("NextLevel", &CheckpointManager::NextLevel);
}

void CheckpointManager::onStart() {
  ana = scene().find("Control");
  // The level template was built before anything started, so this is the current level's limit.
  timer = float(CheckpointGates::time);
  zamanDevam = true;
  updateCheck = true;
}

void CheckpointManager::onFrame() {
  if (updateCheck) {
    // One result per run: a loss found first is not also a win in the same frame.
    if (!GameOver()) Finished();
  }
  if (zamanDevam && time && timer > 0.0f) time->fillAmount -= Component::time().frameTime() / timer;
}

bool CheckpointManager::GameOver() {
  if (!time || float(time->fillAmount) > 0.0f) return false;
  if (zamanDevam) {
    if (timeUp) timeUp->setActive(true);
    Reset();
    zamanDevam = false;
  }
  AdShow::AdLost();
  updateCheck = false;
  return true;
}

void CheckpointManager::Finished() {
  if (CheckpointGates::cp_point < CheckpointGates::cp_total) return;
  AdShow::AdWin();
  store().setInt(keys::checkpointDoneKey(CheckpointLevelButton::selectedLeveL_cp), 1);
  Reset();
  log().info("sdaas " + std::to_string(store().getInt(keys::checkpointDoneKey(0), keys::kLevelProgressFallback)));
  if (finished) finished->setActive(true);
  if (collected) collected->text = "Collected " + std::to_string(CheckpointGates::cp_point);
  updateCheck = false;
}

void CheckpointManager::Reset() { level_result::stopDriving(ana); }

void CheckpointManager::Menu() { level_result::toMenu(scene()); }

void CheckpointManager::LevelSelect() { level_result::toLevelSelect(scene(), scenes::kLevelCp); }

void CheckpointManager::Restart() { scene().load(scene().name()); }

void CheckpointManager::NextLevel() { level_result::nextLevel(scene(), CheckpointLevelButton::selectedLeveL_cp); }

}  // namespace bay
