#include "gameplay/checkpoint_menu.h"

#include "driving/button_ic.h"
#include "driving/steer.h"
#include "driving/vehicle_input.h"
#include "gameplay/checkpoint.h"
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
  if (zamanDevam && time && timer > 0.0f) time->fillAmount -= Component::time().frameTime() / timer;
}

bool checkpoint_menu::GameOver() {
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
  if (Checkpoint::cp_point < Checkpoint::cp_total) return;
  AdShow::AdWin();
  store().setInt(keys::checkpointDoneKey(Level_Cp::selectedLeveL_cp), 1);
  Reset();
  log().info("sdaas " + std::to_string(store().getInt(keys::checkpointDoneKey(0), keys::kLevelProgressFallback)));
  if (finished) finished->setActive(true);
  if (collected) collected->text = "Collected " + std::to_string(Checkpoint::cp_point);
  updateCheck = false;
}

void checkpoint_menu::Reset() {
  steer::wheelAngle = 0;
  VehicleInput::gaz = 0;
  VehicleInput::fren = 0;
  VehicleInput::elFreni = 0;
  if (ana) ana->setActive(false);
  button_ic::ShowResult();  // nothing drives, pauses or brings the controls back from here on
}

void checkpoint_menu::Menu() {
  AdShow::AdHome();
  scene().load(scenes::kMenu);
}

void checkpoint_menu::LevelSelect() {
  AdShow::AdLevelChoose();
  scene().load(scenes::kLevelCp);
}

void checkpoint_menu::Restart() { scene().load(scene().name()); }

void checkpoint_menu::NextLevel() {
  if (Level_Cp::selectedLeveL_cp >= scenes::kLevelCount - 1) {  // the last level, or none past it
    scene().load(scenes::kMenu);
    return;
  }
  ++Level_Cp::selectedLeveL_cp;
  Restart();
}

}  // namespace bay
