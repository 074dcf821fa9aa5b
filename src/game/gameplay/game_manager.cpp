/*
 * Decides a Park run: each frame tests for the win, then for the loss, and only then advances the
 * clock. Time is kept twice from the same limit: the fill of the bar decides the loss, while
 * timer2 holds the seconds left and decides the stars. boolCheck ends the tests at the first
 * result, whereas zamanDevam controls the clock separately.
 */
#include "gameplay/game_manager.h"

#include "gameplay/collision_detect.h"
#include "gameplay/level_result.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "services/ad_show.h"
#include "services/language_manager.h"
#include "state/level_selection.h"
#include "state/persistent_keys.h"
#include "state/scene_names.h"

namespace bay {

void GameManager::describe(Describe<GameManager>& d) {
  d.field("car", &GameManager::car)
      .field("Gameover", &GameManager::Gameover)
      .field("Levelfinish", &GameManager::Levelfinish)
      .field("Control", &GameManager::Control)
      .field("stars", &GameManager::stars)
      .field("timer", &GameManager::timer)
      .field("timer2", &GameManager::timer2)
      .field("zamanDevam", &GameManager::zamanDevam)
      .field("time", &GameManager::time)
      .field("reason", &GameManager::reason)
      .field("degree", &GameManager::degree)
      .field("deltaX", &GameManager::deltaX)
      .field("deltaZ", &GameManager::deltaZ)
      .field("boolCheck", &GameManager::boolCheck)
      .op("Menu", &GameManager::Menu)
      .op("LevelSelect", &GameManager::LevelSelect)
      .op("Restart", &GameManager::Restart)
      .op("NextLevel", &GameManager::NextLevel)
      .staticField("EndGameState", &GameManager::EndGameState);
}

void GameManager::onStart() {
  engineRpm = car ? car->getComponent<Rigidbody>() : nullptr;
  boolCheck = true;
  finish = scene().find("finish");
  zamanDevam = true;
  dp = scene().findComponent<DestroyPin>();
  // The limit is copied at the start because the pin's object is destroyed once the car drives
  // through it. A level without a pin gets 90 s.
  timer = timer2 = dp ? dp->timer : 90.0f;
}

void GameManager::onFrame() {
  if (boolCheck) {
    FinishControl();
    // One result per run: a win in this frame is not also a loss.
    if (!LevelFinish()) GameOver();
  }
  if (zamanDevam) {
    const float dt = Component::time().frameTime();
    // The bar loses the frame's share of the limit: at 90 s, a frame of 0.045 s takes 0.0005.
    // timer stays fixed as the divisor while timer2 counts down.
    if (time) time->fillAmount -= dt / timer;
    timer2 -= dt;
  }
}

void GameManager::FinishControl() {
  if (!finish || !car) return;
  const auto t = level_result::targetTest(car->transform().position(), finish->transform().position(), degree);
  deltaX = t.deltaX;
  deltaZ = t.deltaZ;
  EndGameState = t.inside;
}

bool GameManager::LevelFinish() {
  // The car must stand still inside the area; passing through it does not win.
  if (!EndGameState || !level_result::atRest(engineRpm)) return false;
  AdShow::AdWin();
  Reset();
  if (Levelfinish) Levelfinish->setActive(true);
  // Both limits are exclusive: 23.45 s left gives three stars, exactly 20 gives two and exactly 6
  // gives one.
  const int starCount = timer2 > 20.0f ? 3 : timer2 > 6.0f ? 2 : 1;
  store().setInt(keys::parkStarsKey(Level_Park::selectedLeveL_park), starCount);
  // Lights a single entry, not a row: two stars activate stars[1] alone. A short list or an empty
  // slot shows nothing, but the count is already saved.
  if (std::size_t(starCount - 1) < stars.size() && stars[std::size_t(starCount - 1)])
    stars[std::size_t(starCount - 1)]->setActive(true);
  log().info("finished time " + FieldCodec<float>::toText(timer2));  // shortest form: 23.45
  // The clock is not stopped here, but with the tests off an emptied bar cannot follow the win
  // with a loss.
  boolCheck = false;
  return true;
}

void GameManager::GameOver() {
  // Without a bar the time never runs out, and only a crash can lose the run.
  const bool timeUp = time && float(time->fillAmount) <= 0.0f;
  if (!CollisionDetect::gameOver && !timeUp) return;
  AdShow::AdLost();
  Reset();
  if (Gameover) Gameover->setActive(true);
  if (reason) {
    const bool chinese = LanguageManager::mLanguage == 1;
    // If the crash and the end of time fall in the same frame, the crash is the reason shown.
    if (CollisionDetect::gameOver)
      reason->text = chinese ? "发生车祸" : "Crashed";
    else
      reason->text = chinese ? "时间到了" : "Time Is Up";
  }
  boolCheck = false;
}

void GameManager::Reset() { level_result::stopDriving(Control); }

void GameManager::Menu() { level_result::toMenu(scene()); }

void GameManager::LevelSelect() { level_result::toLevelSelect(scene(), scenes::kLevelPark); }

void GameManager::Restart() { scene().load(scene().name()); }

void GameManager::NextLevel() { level_result::nextLevel(scene(), Level_Park::selectedLeveL_park); }

}  // namespace bay
