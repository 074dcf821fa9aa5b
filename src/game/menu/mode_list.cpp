#include "menu/mode_list.h"

#include "platform/scene.h"
#include "publisher/ad_show.h"
#include "state/level_buttons.h"
#include "state/mode_flags.h"
#include "state/scene_names.h"

namespace bay {

bool& ModeList::free = ModeFlags::free;
bool& ModeList::Drift = ModeFlags::drift;
bool& ModeList::Stunt = ModeFlags::stunt;
bool& ModeList::Park = ModeFlags::park;
bool& ModeList::career = ModeFlags::career;
bool& ModeList::checkpoint = ModeFlags::checkpoint;

void ModeList::clearModeFlags() { ModeFlags::clear(); }

void ModeList::clearChoices() {
  clearModeFlags();
  CheckpointLevelButton::selectedLeveL_cp = -1;
  ParkLevelButton::selectedLeveL_park = -1;
  CareerLevelButton::selectedLeveL_career = -1;
}

// Free, Drift and Stunt go straight to the gameplay scene.
void ModeList::startRun(bool& modeFlag) {
  AdShow::AdLoad();
  showLoading();
  modeFlag = true;
  owner().scene().load(scenes::kGameplay);
  AdShow::AdLoadEnd();
}

// Park, Career and Checkpoint go to their level list first.
void ModeList::openLevelList(bool& modeFlag, const char* levelScene) {
  AdShow::AdLevelChoose();
  showLoading();
  modeFlag = true;
  owner().scene().load(levelScene);
}

void ModeList::Free() { startRun(free); }
void ModeList::Drift_Mode() { startRun(Drift); }
void ModeList::Stunt_Mode() { startRun(Stunt); }
void ModeList::Parking() { openLevelList(Park, scenes::kLevelPark); }
void ModeList::Career() { openLevelList(career, scenes::kLevelCareer); }
void ModeList::Checkpoint() { openLevelList(checkpoint, scenes::kLevelCp); }

}  // namespace bay
