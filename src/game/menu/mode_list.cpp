#include "menu/mode_list.h"

#include "platform/scene.h"
#include "publisher/ad_show.h"
#include "state/level_buttons.h"
#include "state/scene_names.h"

namespace bay {

void ModeList::clearModeFlags() { session.mode = GameMode::None; }

void ModeList::clearChoices() {
  clearModeFlags();
  CheckpointLevelButton::selectedLeveL_cp = -1;
  ParkLevelButton::selectedLeveL_park = -1;
  CareerLevelButton::selectedLeveL_career = -1;
}

// Free, Drift and Stunt go straight to the gameplay scene.
void ModeList::startRun(GameMode mode) {
  AdShow::AdLoad();
  showLoading();
  session.mode = mode;
  owner().scene().load(scenes::kGameplay);
  AdShow::AdLoadEnd();
}

// Park, Career and Checkpoint go to their level list first.
void ModeList::openLevelList(GameMode mode, const char* levelScene) {
  AdShow::AdLevelChoose();
  showLoading();
  session.mode = mode;
  owner().scene().load(levelScene);
}

void ModeList::Free() { startRun(GameMode::Free); }
void ModeList::Drift_Mode() { startRun(GameMode::Drift); }
void ModeList::Stunt_Mode() { startRun(GameMode::Stunt); }
void ModeList::Parking() { openLevelList(GameMode::Park, scenes::kLevelPark); }
void ModeList::Career() { openLevelList(GameMode::Career, scenes::kLevelCareer); }
void ModeList::Checkpoint() { openLevelList(GameMode::Checkpoint, scenes::kLevelCp); }

}  // namespace bay
