/*
 * Plays one Career level without a player and reports how it ended. startCareerLevel sets the
 * static flags, index and controls before loading the scene; runCareerAutoplay then looks up the
 * level's objects, packs them into a RouteGoal and hands that to driveRoute. A missing object
 * becomes the result text in place of a drive.
 */
#include "app/career_autoplay.h"

#include <ostream>

#include "app/route_drive.h"
#include "art/game_art.h"
#include "driving/steer.h"
#include "driving/vehicle_input.h"
#include "engine/host/engine.h"
#include "gameplay/car_position.h"
#include "gameplay/career_menu.h"
#include "gameplay/collision_detect.h"
#include "gameplay/mission_failed.h"
#include "gameplay/t_light_red.h"
#include "menu/menu.h"
#include "platform/object.h"
#include "state/level_selection.h"
#include "state/scene_names.h"
#include "traffic/lane_graph.h"

namespace bay {

std::string startCareerLevel(Engine& engine, int level) {
  Menu::clearModeFlags();
  Menu::career = true;
  Level_Career::selectedLeveL_career = level - 1;
  // Statics outlive a scene, so a pedal held in an earlier drive would otherwise still be down
  // here.
  VehicleInput::gaz = VehicleInput::fren = VehicleInput::brake = VehicleInput::elFreni = 0;
  steer::wheelAngle = 0;
  if (!engine.loadScene(scenes::kGameplay)) return "the gameplay scene did not load (see the log)";
  engine.frame(1.0f / 60.0f);
  return "";
}

int runCareerAutoplay(Engine& engine, int level, std::ostream& out) {
  const std::string name = "career " + std::to_string(level);
  registerGameArt(engine.audio());
  if (std::string why = startCareerLevel(engine, level); !why.empty()) {
    out << name << ": " << why << "\n";
    return 1;
  }
  Scene& scene = engine.scene();
  Object* finish = scene.find("finish");
  Career_menu* manager = scene.findComponent<Career_menu>();
  CarPosition* start = scene.findComponent<CarPosition>();
  RouteDrive d;
  if (!finish) {
    d.result = "no object \"finish\" in the level";
  } else if (!manager) {
    d.result = "no Career manager in the gameplay scene";
  } else {
    RouteGoal goal;
    if (start) goal.lanes = routeOf(start->object());
    goal.bay = finish->transform().position();
    goal.bayHeading = LaneGraph::headingOf(finish->transform().forward());
    // An empty text means the level is still running. The win panel is tested first, so it decides
    // if both are active. The raw manager pointer ties this to the scene loaded above.
    goal.verdict = [manager]() -> std::string {
      if (manager->Levelfinish && manager->Levelfinish->activeSelf()) return "won";
      // A red light is named before a wrong way; with neither flag set the loss is put down to a
      // crash.
      if (manager->Gameover && manager->Gameover->activeSelf())
        return t_light_red::kirmizi       ? "lost (red light)"
               : mission_failed::m_failed ? "lost (wrong way)"
                                          : "lost (crash)";
      return "";
    };
    d = driveRoute(engine, goal, 900.0);
  }
  out << name << ": " << d.result;
  if (d.seconds > 0.0)
    out << ", " << oneDecimal(d.seconds) << " s, " << oneDecimal(d.metres) << " m, " << d.lightsStoppedAt
        << (d.lightsStoppedAt == 1 ? " stop" : " stops") << " at lights (" << oneDecimal(d.redWait) << " s)";
  out << "\n";
  return d.won ? 0 : 1;
}

}  // namespace bay
