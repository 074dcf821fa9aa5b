/*
 * Plays one Career level unattended and reports the outcome as a line of text and an exit code.
 * The session globals must be set before the scene load, and the level's pieces are looked up only
 * once that scene is built. What is found there becomes a RouteGoal for driveRoute, whose
 * RouteDrive is then printed. Whether the run was won is read from the game's own panels through
 * the goal's verdict.
 */
#include "autopilot/career_autoplay.h"

#include <ostream>

#include "art/game_art.h"
#include "autopilot/route_drive.h"
#include "engine/host/engine.h"
#include "modes/career/career_manager.h"
#include "modes/shared/car_position.h"
#include "platform/object.h"
#include "state/run_session.h"
#include "state/scene_names.h"
#include "traffic/lane_graph.h"

namespace bay {

std::string startCareerLevel(Engine& engine, int level) {
  // As the level list starts a level; the run starts released when the scene is built.
  session.mode = GameMode::Career;
  // The button's number counts from 1, the stored index from 0: level 7 is kept as 6.
  session.levels.career = level - 1;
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
    // A scene without a CarPosition is no error here: the goal then keeps its default lanes.
    if (start) goal.lanes = routeOf(start->object());
    goal.bay = finish->transform().position();
    goal.bayHeading = LaneGraph::headingOf(finish->transform().forward());
    // An empty verdict means neither panel is up yet. With the loss panel up, a red light outranks
    // the wrong road, and a crash is what remains when neither flag is set. The manager is held by
    // plain pointer, so the scene must outlive the drive.
    goal.verdict = [manager]() -> std::string {
      if (manager->winPanel && manager->winPanel->activeSelf()) return "won";
      if (manager->lossPanel && manager->lossPanel->activeSelf())
        return session.results.redLight    ? "lost (red light)"
               : session.results.wrongRoad ? "lost (wrong way)"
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
