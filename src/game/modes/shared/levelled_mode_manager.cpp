/*
 * Carries a levelled run from its clock's start to its result and on to the next scene. A win or a
 * loss is reported first, then the controls are released, the panel comes up with its times, and
 * the tests stop. The best time is kept in the store under a key made from the selected level.
 */
#include "modes/shared/levelled_mode_manager.h"

#include <cmath>
#include <optional>

#include "modes/shared/level_result.h"
#include "modes/shared/result_times.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "publisher/ad_show.h"

namespace bay {

void LevelledModeManager::startClock() { startedAt_ = time().gameTime(); }

void LevelledModeManager::endRun(Object* panel) {
  level_result::stopDriving(controls);
  if (!panel) return;
  panel->setActive(true);
  showTimes(panel);
}

void LevelledModeManager::showTimes(Object* panel) {
  // In the hundredths the panel shows, so a best is beaten only by a time that reads shorter.
  const double run = std::round((time().gameTime() - startedAt_) * 100.0) / 100.0;
  const bool stored = services().store && selectedLevel() >= 0;
  const std::string key = stored ? bestTimeKey_(selectedLevel()) : std::string();
  std::optional<double> best;
  // Rounded again because a float can't hold most hundredths exactly: 42.18 read back must equal a
  // run of 42.18, not lose to it.
  if (stored && store().hasKey(key)) best = std::round(store().getFloat(key, 0.0f) * 100.0) / 100.0;
  // Written as a negated comparison so that NaN is dropped too.
  if (best && !(*best > 0.0)) best.reset();  // a damaged value is no best to beat
  const bool newBest = panel == winPanel && (!best || run < *best);
  if (newBest && stored) store().setFloat(key, float(run));
  // `best` is still the earlier record here, even when this run has just replaced it in the store.
  if (auto* line = panel->getComponentInChildren<ResultTimes>()) line->show(run, best, newBest);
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

// Passes the session's own level field by reference, so the advance outlasts this scene.
void LevelledModeManager::NextLevel() { level_result::nextLevel(scene(), session.levels.*level_); }

}  // namespace bay
