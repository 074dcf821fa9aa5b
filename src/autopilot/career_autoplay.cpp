#include "autopilot/career_autoplay.h"

#include <ostream>

#include "autopilot/route_drive.h"
#include "art/game_art.h"
#include "controls/steering_wheel.h"
#include "controls/vehicle_input.h"
#include "engine/host/engine.h"
#include "modes/shared/car_position.h"
#include "modes/career/career_manager.h"
#include "modes/shared/crash_detector.h"
#include "modes/career/wrong_road_detector.h"
#include "modes/career/red_light_zone.h"
#include "menu/main_menu.h"
#include "platform/object.h"
#include "state/level_buttons.h"
#include "state/scene_names.h"
#include "traffic/lane_graph.h"

namespace bay {

std::string startCareerLevel(Engine& engine, int level) {
  MainMenu::clearModeFlags();
  MainMenu::career = true;
  CareerLevelButton::selectedLeveL_career = level - 1;
  VehicleInput::gaz = VehicleInput::fren = VehicleInput::brake = VehicleInput::elFreni = 0;
  SteeringWheel::wheelAngle = 0;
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
  CareerManager* manager = scene.findComponent<CareerManager>();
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
    goal.verdict = [manager]() -> std::string {
      if (manager->Levelfinish && manager->Levelfinish->activeSelf()) return "won";
      if (manager->Gameover && manager->Gameover->activeSelf())
        return RedLightZone::kirmizi       ? "lost (red light)"
               : WrongRoadDetector::m_failed ? "lost (wrong way)"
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
