/*
 * Decides a Career run: each frame measures the car against the finish, tests for the win, then
 * for the loss, and stops testing at the first result. The loss rests on three flags held in other
 * classes' statics, so onStart clears them before the first test. The remaining methods leave or
 * repeat the run by loading a scene.
 */
#include "gameplay/career_menu.h"

#include "gameplay/collision_detect.h"
#include "gameplay/level_result.h"
#include "gameplay/mission_failed.h"
#include "gameplay/t_light_red.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "services/ad_show.h"
#include "services/language_manager.h"
#include "state/level_selection.h"
#include "state/persistent_keys.h"
#include "state/scene_names.h"

namespace bay {

void Career_menu::describe(Describe<Career_menu>& d) {
  d.field("car", &Career_menu::car)
      .field("Gameover", &Career_menu::Gameover)
      .field("Levelfinish", &Career_menu::Levelfinish)
      .field("Control", &Career_menu::Control)
      .field("reason", &Career_menu::reason)
      .field("timeObject", &Career_menu::timeObject)
      .field("degree", &Career_menu::degree)
      .field("deltaX", &Career_menu::deltaX)
      .field("deltaZ", &Career_menu::deltaZ)
      .field("boolCheck", &Career_menu::boolCheck)
      .op("Menu", &Career_menu::Menu)
      .op("LevelSelect", &Career_menu::LevelSelect)
      .op("Restart", &Career_menu::Restart)
      .op("NextLevel", &Career_menu::NextLevel)
      .staticField("EndGameState", &Career_menu::EndGameState);
}

void Career_menu::onStart() {
  engineRpm = car ? car->getComponent<Rigidbody>() : nullptr;
  boolCheck = true;
  finish = scene().find("finish");
  if (timeObject) timeObject->setActive(false);
  // The rule flags are statics: a level without a red-light zone or a wrong-road detector must
  // not inherit the last run's result.
  t_light_red::kirmizi = false;
  mission_failed::m_failed = false;
  CollisionDetect::gameOver = false;
  EndGameState = false;
}

void Career_menu::onFrame() {
  if (!boolCheck) return;
  // Must come first: LevelFinish reads the EndGameState that this call refreshes.
  FinishControl();
  // One result per run: a win in this frame is not also a loss.
  if (!LevelFinish()) GameOver();
}

void Career_menu::FinishControl() {
  // Without a finish or a car, EndGameState stays false from onStart, so the run cannot be won.
  if (!finish || !car) return;
  const auto t = level_result::targetTest(car->transform().position(), finish->transform().position(), degree);
  deltaX = t.deltaX;
  deltaZ = t.deltaZ;
  EndGameState = t.inside;
}

bool Career_menu::LevelFinish() {
  // Being inside is not enough: a car that only rolls through the area has not won until it comes
  // to rest there.
  if (!EndGameState || !level_result::atRest(engineRpm)) return false;
  AdShow::AdWin();
  store().setInt(keys::careerDoneKey(Level_Career::selectedLeveL_career), 1);
  Reset();
  if (Levelfinish) Levelfinish->setActive(true);
  // onFrame returns early from now on, so the ad event, the saved win and the panel happen once
  // per run.
  boolCheck = false;
  return true;
}

void Career_menu::GameOver() {
  if (!CollisionDetect::gameOver && !mission_failed::m_failed && !t_light_red::kirmizi) return;
  Reset();
  AdShow::AdLost();
  if (Gameover) Gameover->setActive(true);
  boolCheck = false;
  // The text is optional; the loss above is already complete without it.
  if (!reason) return;
  const bool chinese = LanguageManager::mLanguage == 1;
  // Several flags can be up at once. The red light is named before the wrong way, and a crash only
  // when neither of them is set.
  if (t_light_red::kirmizi)
    reason->text = chinese ? "闯红灯" : "Red Light";
  else if (mission_failed::m_failed)
    reason->text = chinese ? "道路错误" : "Wrong Way";
  else
    reason->text = chinese ? "发生车祸" : "Crashed";
}

void Career_menu::Reset() { level_result::stopDriving(Control); }

void Career_menu::Menu() { level_result::toMenu(scene()); }

void Career_menu::LevelSelect() { level_result::toLevelSelect(scene(), scenes::kLevelCareer); }

void Career_menu::Restart() { scene().load(scene().name()); }

void Career_menu::NextLevel() { level_result::nextLevel(scene(), Level_Career::selectedLeveL_career); }

}  // namespace bay
