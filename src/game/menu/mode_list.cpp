#include "menu/mode_list.h"

#include "platform/scene.h"
#include "publisher/ad_show.h"
#include "state/scene_names.h"

namespace bay {

void ModeList::clearChoices() {
  session.mode = GameMode::None;
  session.levels = {};
}

// Free, Drift and Stunt go straight to the gameplay scene.
void ModeList::openRun(GameMode mode) {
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

void ModeList::Free() { openRun(GameMode::Free); }
void ModeList::Drift_Mode() { openRun(GameMode::Drift); }
void ModeList::Stunt_Mode() { openRun(GameMode::Stunt); }
void ModeList::Parking() { openLevelList(GameMode::Park, scenes::kLevelPark); }
void ModeList::Career() { openLevelList(GameMode::Career, scenes::kLevelCareer); }
void ModeList::Checkpoint() { openLevelList(GameMode::Checkpoint, scenes::kLevelCp); }

}  // namespace bay
