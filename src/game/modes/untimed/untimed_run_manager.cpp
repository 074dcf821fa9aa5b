#include "modes/untimed/untimed_run_manager.h"

#include "platform/scene.h"
#include "publisher/ad_show.h"
#include "state/scene_names.h"

namespace bay {

void UntimedRunManager::Menu() {
  AdShow::AdHome();
  scene().load(scenes::kMenu);
}

void UntimedRunManager::LevelSelect() {
  AdShow::AdLevelChoose();
  scene().load(scenes::kLevelCareer);
}

void UntimedRunManager::Restart() { scene().load(scene().name()); }

}  // namespace bay
