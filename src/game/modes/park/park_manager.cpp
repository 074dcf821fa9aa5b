/*
 * Runs a Park level frame by frame: tests the car against the bay, then for a win, then for a
 * loss, and last takes the frame's time off the clock. The bay result lives in the session, where
 * BayCue reads it later in the same frame. The bar's fill decides when time is up, while timer2
 * holds the seconds left that set the star count.
 */
#include "modes/park/park_manager.h"

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "state/persistent_keys.h"
#include "state/run_session.h"
#include "state/scene_names.h"

namespace bay {

ParkManager::ParkManager() : FinishAreaManager(scenes::kLevelPark, &SelectedLevels::park, keys::bestParkTimeKey) {}

void ParkManager::describe(Describe<ParkManager>& d) {
  describeFinishArea(d);
  d.field("stars", &ParkManager::stars)
      .field("timer", &ParkManager::timer)
      .field("timer2", &ParkManager::timer2)
      .field("zamanDevam", &ParkManager::zamanDevam)
      .field("time", &ParkManager::time)
      .staticField("EndGameState", &session.results.inBay);
}

void ParkManager::onStart() {
  startChecks();
  zamanDevam = true;
  dp = scene().findComponent<TimeLimitTrigger>();
  // Without a TimeLimitTrigger the limit is 90 seconds. timer keeps the full limit as the bar's
  // divisor; timer2 counts down.
  timer = timer2 = dp ? dp->timer : 90.0f;
}

void ParkManager::onFrame() {
  if (checking) {
    measure(session.results.inBay);
    // One result per run: a win in this frame is not also a loss.
    if (!LevelFinish()) GameOver();
  }
  if (zamanDevam) {
    const float dt = Component::time().frameTime();
    if (time) time->fillAmount -= dt / timer;
    timer2 -= dt;
  }
}

bool ParkManager::LevelFinish() {
  if (!stoppedIn(session.results.inBay)) return false;
  win();
  // Both limits are exclusive: 20.5 seconds left earns 3 stars, exactly 20 earns 2, exactly 6
  // earns 1.
  const int starCount = timer2 > 20.0f ? 3 : timer2 > 6.0f ? 2 : 1;
  store().setInt(keys::parkStarsKey(selectedLevel()), starCount);
  if (std::size_t(starCount - 1) < stars.size() && stars[std::size_t(starCount - 1)])
    stars[std::size_t(starCount - 1)]->setActive(true);
  log().info("finished time " + FieldCodec<float>::toText(timer2));  // shortest form: 23.45
  return true;
}

void ParkManager::GameOver() {
  const bool crashed = session.results.crashed;
  // With no time bar, only a crash can lose the level here.
  const bool timeUp = time && float(time->fillAmount) <= 0.0f;
  if (!crashed && !timeUp) return;
  lose();
  // The crash hint is the loss panel's own.
  if (crashed)
    giveReason({"Crashed", "发生车祸", "Take it slowly and watch the corners", "慢一点，注意车身四角"});
  else
    giveReason({"Time Is Up", "时间到了", "Keep the car rolling: the clock runs from the start",
                "别停太久，计时从一开始就在走"});
}

}  // namespace bay
