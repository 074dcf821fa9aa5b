#include "modes/checkpoint/checkpoint_manager.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "publisher/ad_show.h"
#include "state/persistent_keys.h"
#include "state/run_session.h"
#include "state/scene_names.h"

namespace bay {

CheckpointManager::CheckpointManager() : LevelledModeManager(scenes::kLevelCp, &SelectedLevels::checkpoint, keys::bestCheckpointTimeKey) {}

void CheckpointManager::describe(Describe<CheckpointManager>& d) {
  describeLevelled(d, {.winPanel = "finished", .lossPanel = "timeUp", .checking = "updateCheck"});
  d.field("timer", &CheckpointManager::timer)
      .field("zamanDevam", &CheckpointManager::zamanDevam)
      .field("time", &CheckpointManager::time)
      .field("collected", &CheckpointManager::collected);
}

void CheckpointManager::onStart() {
  controls = scene().find("Control");
  // The level template was built before anything started, so this is the current level's limit.
  timer = float(session.checkpoint.timeLimit);
  zamanDevam = true;
  checking = true;
  startClock();
}

void CheckpointManager::onFrame() {
  if (checking) {
    // One result per run: a loss found first is not also a win in the same frame.
    if (!GameOver()) Finished();
  }
  if (zamanDevam && time && timer > 0.0f) time->fillAmount -= Component::time().frameTime() / timer;
}

bool CheckpointManager::GameOver() {
  if (!time || float(time->fillAmount) > 0.0f) return false;
  if (zamanDevam) {
    endRun(lossPanel);
    zamanDevam = false;
  }
  AdShow::AdLost();
  checking = false;
  return true;
}

void CheckpointManager::Finished() {
  const CheckpointCounters& c = session.checkpoint;
  // A level with no gates was logged when it was built; passing none of them is no win.
  if (c.gates <= 0 || c.passed < c.gates) return;
  win();
  store().setInt(keys::checkpointDoneKey(selectedLevel()), 1);
  log().info("sdaas " + std::to_string(store().getInt(keys::checkpointDoneKey(0), keys::kLevelProgressFallback)));
  if (collected) collected->text = "Collected " + std::to_string(c.passed);
}

}  // namespace bay
