/*
 * Hands each way out of a run to the shared level_result functions, with the current scene; level
 * select names the Career list.
 */
#include "modes/untimed/untimed_run_manager.h"

#include "modes/shared/level_result.h"
#include "state/scene_names.h"

namespace bay {

void UntimedRunManager::Menu() { level_result::toMenu(scene()); }

void UntimedRunManager::LevelSelect() { level_result::toLevelSelect(scene(), scenes::kLevelCareer); }

void UntimedRunManager::Restart() { level_result::restart(scene()); }

}  // namespace bay
