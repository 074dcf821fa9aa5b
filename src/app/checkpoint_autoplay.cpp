/*
 * Sets up a Checkpoint level through the static flags and index, loads it, and lets driveRoute
 * follow the lanes taken from the level object. The manager's two panels decide the verdict, and
 * the gate counters and time bar are read after the drive for the result line.
 */
#include "app/checkpoint_autoplay.h"

#include <ostream>

#include "app/route_drive.h"
#include "art/game_art.h"
#include "driving/steer.h"
#include "driving/vehicle_input.h"
#include "engine/host/engine.h"
#include "gameplay/checkpoint.h"
#include "gameplay/checkpoint_menu.h"
#include "menu/menu.h"
#include "platform/object.h"
#include "state/level_selection.h"
#include "state/scene_names.h"

namespace bay {

int runCheckpointAutoplay(Engine& engine, int level, std::ostream& out) {
  const std::string name = "checkpoint " + std::to_string(level);
  registerGameArt(engine.audio());
  Menu::clearModeFlags();
  Menu::checkpoint = true;
  Level_Cp::selectedLeveL_cp = level - 1;
  VehicleInput::gaz = VehicleInput::fren = VehicleInput::brake = VehicleInput::elFreni = 0;
  steer::wheelAngle = 0;
  if (!engine.loadScene(scenes::kGameplay)) {
    out << name << ": the gameplay scene did not load (see the log)\n";
    return 1;
  }
  engine.frame(1.0f / 60.0f);
  Scene& scene = engine.scene();
  Checkpoint* level_ = scene.findComponent<Checkpoint>();
  checkpoint_menu* manager = scene.findComponent<checkpoint_menu>();
  RouteDrive d;
  if (!level_ || !manager) {
    d.result = "no Checkpoint level or manager in the gameplay scene";
  } else {
    RouteGoal goal;
    goal.lanes = routeOf(level_->object());
    // Time up is tested first, so it decides if both panels are active. No bay is set in this
    // goal, unlike in Career.
    goal.verdict = [manager]() -> std::string {
      if (manager->timeUp && manager->timeUp->activeSelf()) return "lost (time up)";
      if (manager->finished && manager->finished->activeSelf()) return "won";
      return "";
    };
    d = driveRoute(engine, goal, 900.0);
  }
  out << name << ": " << d.result;
  if (d.seconds > 0.0) {
    // The bar's fill is a share of the full time: 0.25 on a timer of 60 leaves 15 s. A missing
    // manager or bar prints 0.
    const float left = manager && manager->time ? float(manager->time->fillAmount) * manager->timer : 0.0f;
    out << ", " << oneDecimal(d.seconds) << " s, " << oneDecimal(d.metres) << " m, " << Checkpoint::cp_point << "/"
        << Checkpoint::cp_total << " gates, " << oneDecimal(left) << " s left";
  }
  out << "\n";
  return d.won ? 0 : 1;
}

}  // namespace bay
