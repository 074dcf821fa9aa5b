/*
 * Ends or repeats an untimed run by loading a scene; Restart reloads the current one and reports
 * no ad event.
 */
#include "gameplay/free_menu.h"

#include "platform/scene.h"
#include "services/ad_show.h"
#include "state/scene_names.h"

namespace bay {

void UntimedRunMenu::Menu() {
  AdShow::AdHome();
  scene().load(scenes::kMenu);
}

void UntimedRunMenu::LevelSelect() {
  AdShow::AdLevelChoose();
  scene().load(scenes::kLevelCareer);
}

void UntimedRunMenu::Restart() { scene().load(scene().name()); }

}  // namespace bay
