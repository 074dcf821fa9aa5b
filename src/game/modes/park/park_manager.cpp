#include "modes/park/park_manager.h"

#include "modes/shared/crash_detector.h"
#include "modes/shared/level_result.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "publisher/ad_show.h"
#include "language/language_manager.h"
#include "state/level_buttons.h"
#include "state/persistent_keys.h"
#include "state/scene_names.h"

namespace bay {

void ParkManager::describe(Describe<ParkManager>& d) {
  d.field("car", &ParkManager::car)
      .field("Gameover", &ParkManager::Gameover)
      .field("Levelfinish", &ParkManager::Levelfinish)
      .field("Control", &ParkManager::Control)
      .field("stars", &ParkManager::stars)
      .field("timer", &ParkManager::timer)
      .field("timer2", &ParkManager::timer2)
      .field("zamanDevam", &ParkManager::zamanDevam)
      .field("time", &ParkManager::time)
      .field("reason", &ParkManager::reason)
      .field("degree", &ParkManager::degree)
      .field("deltaX", &ParkManager::deltaX)
      .field("deltaZ", &ParkManager::deltaZ)
      .field("boolCheck", &ParkManager::boolCheck)
      .op("Menu", &ParkManager::Menu)
      .op("LevelSelect", &ParkManager::LevelSelect)
      .op("Restart", &ParkManager::Restart)
      .op("NextLevel", &ParkManager::NextLevel)
      .staticField("EndGameState", &ParkManager::EndGameState);
}

void ParkManager::onStart() {
  engineRpm = car ? car->getComponent<Rigidbody>() : nullptr;
  boolCheck = true;
  finish = scene().find("finish");
  zamanDevam = true;
  dp = scene().findComponent<TimeLimitTrigger>();
  timer = timer2 = dp ? dp->timer : 90.0f;
}

void ParkManager::onFrame() {
  if (boolCheck) {
    FinishControl();
    // One result per run: a win in this frame is not also a loss.
    if (!LevelFinish()) GameOver();
  }
  if (zamanDevam) {
    const float dt = Component::time().frameTime();
    if (time) time->fillAmount -= dt / timer;
    timer2 -= dt;
  }
}

void ParkManager::FinishControl() {
  if (!finish || !car) return;
  const auto t = level_result::targetTest(car->transform().position(), finish->transform().position(), degree);
  deltaX = t.deltaX;
  deltaZ = t.deltaZ;
  EndGameState = t.inside;
}

bool ParkManager::LevelFinish() {
  if (!EndGameState || !level_result::atRest(engineRpm)) return false;
  AdShow::AdWin();
  Reset();
  if (Levelfinish) Levelfinish->setActive(true);
  const int starCount = timer2 > 20.0f ? 3 : timer2 > 6.0f ? 2 : 1;
  store().setInt(keys::parkStarsKey(ParkLevelButton::selectedLeveL_park), starCount);
  if (std::size_t(starCount - 1) < stars.size() && stars[std::size_t(starCount - 1)])
    stars[std::size_t(starCount - 1)]->setActive(true);
  log().info("finished time " + FieldCodec<float>::toText(timer2));  // shortest form: 23.45
  boolCheck = false;
  return true;
}

void ParkManager::GameOver() {
  const bool timeUp = time && float(time->fillAmount) <= 0.0f;
  if (!CrashDetector::gameOver && !timeUp) return;
  AdShow::AdLost();
  Reset();
  if (Gameover) Gameover->setActive(true);
  if (reason) {
    const bool chinese = LanguageManager::mLanguage == 1;
    if (CrashDetector::gameOver)
      reason->text = chinese ? "发生车祸" : "Crashed";
    else
      reason->text = chinese ? "时间到了" : "Time Is Up";
  }
  boolCheck = false;
}

void ParkManager::Reset() { level_result::stopDriving(Control); }

void ParkManager::Menu() { level_result::toMenu(scene()); }

void ParkManager::LevelSelect() { level_result::toLevelSelect(scene(), scenes::kLevelPark); }

void ParkManager::Restart() { scene().load(scene().name()); }

void ParkManager::NextLevel() { level_result::nextLevel(scene(), ParkLevelButton::selectedLeveL_park); }

}  // namespace bay
