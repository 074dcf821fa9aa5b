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

void Menu::Free() {
  AdShow::AdLoad();
  showLoading();
  free = true;
  scene().load(scenes::kGameplay);
  AdShow::AdLoadEnd();
}

void Menu::Drift_Mode() {
  AdShow::AdLoad();
  showLoading();
  Drift = true;
  scene().load(scenes::kGameplay);
  AdShow::AdLoadEnd();
}

void Menu::Stunt_Mode() {
  AdShow::AdLoad();
  showLoading();
  Stunt = true;
  scene().load(scenes::kGameplay);
  AdShow::AdLoadEnd();
}

void Menu::Parking() {
  AdShow::AdLevelChoose();
  showLoading();
  Park = true;
  scene().load(scenes::kLevelPark);
}

void Menu::Career() {
  AdShow::AdLevelChoose();
  showLoading();
  career = true;
  scene().load(scenes::kLevelCareer);
}

void Menu::Checkpoint() {
  AdShow::AdLevelChoose();
  showLoading();
  checkpoint = true;
  scene().load(scenes::kLevelCp);
}

}  // namespace bay
