#include "gameplay/game_manager.h"

#include "driving/button_ic.h"
#include "driving/steer.h"
#include "driving/vehicle_input.h"
#include "gameplay/collision_detect.h"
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
    if (time) time->fillAmount -= dt / timer;
    timer2 -= dt;
  }
}

void GameManager::FinishControl() {
  if (!finish || !car) return;
  Vec3 c = car->transform().position(), f = finish->transform().position();
  deltaX = std::abs(c.x - f.x);
  deltaZ = std::abs(c.z - f.z);
  EndGameState = deltaZ < degree && deltaX < degree;
}

bool GameManager::LevelFinish() {
  if (!EndGameState || !engineRpm || !(glm::length(engineRpm->velocity()) < 0.1f)) return false;
  AdShow::AdWin();
  Reset();
  if (Levelfinish) Levelfinish->setActive(true);
  const int starCount = timer2 > 20.0f ? 3 : timer2 > 6.0f ? 2 : 1;
  store().setInt(keys::parkStarsKey(Level_Park::selectedLeveL_park), starCount);
  if (std::size_t(starCount - 1) < stars.size() && stars[std::size_t(starCount - 1)])
    stars[std::size_t(starCount - 1)]->setActive(true);
  log().info("finished time " + FieldCodec<float>::toText(timer2));  // shortest form: 23.45
  boolCheck = false;
  return true;
}

void GameManager::GameOver() {
  const bool timeUp = time && float(time->fillAmount) <= 0.0f;
  if (!CollisionDetect::gameOver && !timeUp) return;
  AdShow::AdLost();
  Reset();
  if (Gameover) Gameover->setActive(true);
  if (reason) {
    const bool chinese = LanguageManager::mLanguage == 1;
    if (CollisionDetect::gameOver)
      reason->text = chinese ? "发生车祸" : "Crashed";
    else
      reason->text = chinese ? "时间到了" : "Time Is Up";
  }
  boolCheck = false;
}

void GameManager::Reset() {
  steer::wheelAngle = 0;
  VehicleInput::gaz = 0;
  VehicleInput::fren = 0;
  VehicleInput::elFreni = 0;
  if (Control) Control->setActive(false);
  button_ic::ShowResult();  // nothing drives, pauses or brings the controls back from here on
}

void GameManager::Menu() {
  AdShow::AdHome();
  scene().load(scenes::kMenu);
}

void GameManager::LevelSelect() {
  AdShow::AdLevelChoose();
  scene().load(scenes::kLevelPark);
}

void GameManager::Restart() { scene().load(scene().name()); }

void GameManager::NextLevel() {
  if (Level_Park::selectedLeveL_park >= scenes::kLevelCount - 1) {  // the last level, or none past it
    scene().load(scenes::kMenu);
    return;
  }
  ++Level_Park::selectedLeveL_park;
  Restart();
}

}  // namespace bay
