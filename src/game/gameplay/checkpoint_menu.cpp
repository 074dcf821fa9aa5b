/*
 * Runs the clock and the result of a Checkpoint run. The fill of the time bar is itself the clock:
 * onFrame drains it, GameOver reads it, and a pickup that refills it gives the whole limit back.
 * The win compares the two gate counters that Checkpoint keeps in its statics. updateCheck ends
 * both tests at the first result.
 */
#include "gameplay/checkpoint_menu.h"

#include "gameplay/checkpoint.h"
#include "gameplay/level_result.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "services/ad_show.h"
#include "state/level_selection.h"
#include "state/persistent_keys.h"
#include "state/scene_names.h"

namespace bay {

void checkpoint_menu::describe(Describe<checkpoint_menu>& d) {
  d.field("timeUp", &checkpoint_menu::timeUp)
      .field("finished", &checkpoint_menu::finished)
      .field("timer", &checkpoint_menu::timer)
      .field("zamanDevam", &checkpoint_menu::zamanDevam)
      .field("time", &checkpoint_menu::time)
      .field("collected", &checkpoint_menu::collected)
      .field("updateCheck", &checkpoint_menu::updateCheck)
      .op("Menu", &checkpoint_menu::Menu)
      .op("LevelSelect", &checkpoint_menu::LevelSelect)
      .op("Restart", &checkpoint_menu::Restart)
      .op("NextLevel", &checkpoint_menu::NextLevel);
}

void checkpoint_menu::onStart() {
  ana = scene().find("Control");
  // The level template was built before anything started, so this is the current level's limit.
  timer = float(Checkpoint::time);
  zamanDevam = true;
  updateCheck = true;
}

void checkpoint_menu::onFrame() {
  if (updateCheck) {
    // One result per run: a loss found first is not also a win in the same frame.
    if (!GameOver()) Finished();
  }
  // Each frame takes its share of the limit: with a limit of 60 s, a frame of 0.03 s removes
  // 0.0005 of the bar. The check on timer also prevents a division by zero. Component::time() is
  // qualified because the field named time hides it here.
  if (zamanDevam && time && timer > 0.0f) time->fillAmount -= Component::time().frameTime() / timer;
}

bool checkpoint_menu::GameOver() {
  // Without a bar there is no clock, so the run cannot be lost.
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

void checkpoint_menu::Finished() {
  // With five gates the win comes once cp_point reaches 5.
  if (Checkpoint::cp_point < Checkpoint::cp_total) return;
  AdShow::AdWin();
  store().setInt(keys::checkpointDoneKey(Level_Cp::selectedLeveL_cp), 1);
  Reset();
  log().info("sdaas " + std::to_string(store().getInt(keys::checkpointDoneKey(0), keys::kLevelProgressFallback)));
  if (finished) finished->setActive(true);
  if (collected) collected->text = "Collected " + std::to_string(Checkpoint::cp_point);
  // The bar may drain further after a win; with the tests off, it can no longer turn the win into
  // a loss.
  updateCheck = false;
}

void checkpoint_menu::Reset() { level_result::stopDriving(ana); }

void checkpoint_menu::Menu() { level_result::toMenu(scene()); }

void checkpoint_menu::LevelSelect() { level_result::toLevelSelect(scene(), scenes::kLevelCp); }

void checkpoint_menu::Restart() { scene().load(scene().name()); }

void checkpoint_menu::NextLevel() { level_result::nextLevel(scene(), Level_Cp::selectedLeveL_cp); }

}  // namespace bay
