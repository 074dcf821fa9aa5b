#include "menu/menu.h"

#include "platform/scene.h"
#include "services/ad_show.h"
#include "state/level_selection.h"
#include "state/scene_names.h"

namespace bay {

void Menu::describe(Describe<Menu>& d) {
  d.field("loading", &Menu::loading)
      .op("Free", &Menu::Free)
      .op("Drift_Mode", &Menu::Drift_Mode)
      .op("Stunt_Mode", &Menu::Stunt_Mode)
      .op("Parking", &Menu::Parking)
      .op("Career", &Menu::Career)
      .op("Checkpoint", &Menu::Checkpoint)
      .staticField("free", &Menu::free)
      .staticField("Drift", &Menu::Drift)
      .staticField("Stunt", &Menu::Stunt)
      .staticField("Park", &Menu::Park)
      .staticField("career", &Menu::career)
      .staticField("checkpoint", &Menu::checkpoint);
}

void Menu::clearModeFlags() { free = Drift = Stunt = Park = career = checkpoint = false; }

void Menu::onStart() {
  clearModeFlags();
  Level_Park::selectedLeveL_park = -1;
  Level_Career::selectedLeveL_career = -1;
  Level_Cp::selectedLeveL_cp = -1;
}

void Menu::showLoading() {
  if (loading) loading->setActive(true);
}

// Free, Drift and Stunt go straight to the gameplay scene.
void Menu::startRun(bool& modeFlag) {
  AdShow::AdLoad();
  showLoading();
  modeFlag = true;
  scene().load(scenes::kGameplay);
  AdShow::AdLoadEnd();
}

// Park, Career and Checkpoint go to their level list first.
void Menu::openLevelList(bool& modeFlag, const char* levelScene) {
  AdShow::AdLevelChoose();
  showLoading();
  modeFlag = true;
  scene().load(levelScene);
}

void Menu::Free() { startRun(free); }
void Menu::Drift_Mode() { startRun(Drift); }
void Menu::Stunt_Mode() { startRun(Stunt); }
void Menu::Parking() { openLevelList(Park, scenes::kLevelPark); }
void Menu::Career() { openLevelList(career, scenes::kLevelCareer); }
void Menu::Checkpoint() { openLevelList(checkpoint, scenes::kLevelCp); }

}  // namespace bay
