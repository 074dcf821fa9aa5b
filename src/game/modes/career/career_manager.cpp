#include "modes/career/career_manager.h"

#include "modes/shared/crash_detector.h"
#include "modes/shared/level_result.h"
#include "modes/career/wrong_road_detector.h"
#include "modes/career/red_light_zone.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "publisher/ad_show.h"
#include "language/language_manager.h"
#include "state/level_buttons.h"
#include "state/persistent_keys.h"
#include "state/scene_names.h"

namespace bay {

void CareerManager::describe(Describe<CareerManager>& d) {
  d.field("car", &CareerManager::car)
      .field("Gameover", &CareerManager::Gameover)
      .field("Levelfinish", &CareerManager::Levelfinish)
      .field("Control", &CareerManager::Control)
      .field("reason", &CareerManager::reason)
      .field("timeObject", &CareerManager::timeObject)
      .field("degree", &CareerManager::degree)
      .field("deltaX", &CareerManager::deltaX)
      .field("deltaZ", &CareerManager::deltaZ)
      .field("boolCheck", &CareerManager::boolCheck)
      .op("Menu", &CareerManager::Menu)
      .op("LevelSelect", &CareerManager::LevelSelect)
      .op("Restart", &CareerManager::Restart)
      .op("NextLevel", &CareerManager::NextLevel)
      .staticField("EndGameState", &CareerManager::EndGameState);
}

void CareerManager::onStart() {
  engineRpm = car ? car->getComponent<Rigidbody>() : nullptr;
  boolCheck = true;
  finish = scene().find("finish");
  if (timeObject) timeObject->setActive(false);
  // The rule flags are statics: a level without a red-light zone or a wrong-road detector must
  // not inherit the last run's result.
  RedLightZone::kirmizi = false;
  WrongRoadDetector::m_failed = false;
  CrashDetector::gameOver = false;
  EndGameState = false;
}

void CareerManager::onFrame() {
  if (!boolCheck) return;
  FinishControl();
  // One result per run: a win in this frame is not also a loss.
  if (!LevelFinish()) GameOver();
}

void CareerManager::FinishControl() {
  if (!finish || !car) return;
  const auto t = level_result::targetTest(car->transform().position(), finish->transform().position(), degree);
  deltaX = t.deltaX;
  deltaZ = t.deltaZ;
  EndGameState = t.inside;
}

bool CareerManager::LevelFinish() {
  if (!EndGameState || !level_result::atRest(engineRpm)) return false;
  AdShow::AdWin();
  store().setInt(keys::careerDoneKey(CareerLevelButton::selectedLeveL_career), 1);
  Reset();
  if (Levelfinish) Levelfinish->setActive(true);
  boolCheck = false;
  return true;
}

void CareerManager::GameOver() {
  if (!CrashDetector::gameOver && !WrongRoadDetector::m_failed && !RedLightZone::kirmizi) return;
  Reset();
  AdShow::AdLost();
  if (Gameover) Gameover->setActive(true);
  boolCheck = false;
  if (!reason) return;
  const bool chinese = LanguageManager::mLanguage == 1;
  if (RedLightZone::kirmizi)
    reason->text = chinese ? "闯红灯" : "Red Light";
  else if (WrongRoadDetector::m_failed)
    reason->text = chinese ? "道路错误" : "Wrong Way";
  else
    reason->text = chinese ? "发生车祸" : "Crashed";
}

void CareerManager::Reset() { level_result::stopDriving(Control); }

void CareerManager::Menu() { level_result::toMenu(scene()); }

void CareerManager::LevelSelect() { level_result::toLevelSelect(scene(), scenes::kLevelCareer); }

void CareerManager::Restart() { scene().load(scene().name()); }

void CareerManager::NextLevel() { level_result::nextLevel(scene(), CareerLevelButton::selectedLeveL_career); }

}  // namespace bay
