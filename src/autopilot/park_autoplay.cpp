#include "autopilot/park_autoplay.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "art/game_art.h"
#include "autopilot/park_scene_problem.h"
#include "autopilot/path_follower.h"
#include "autopilot/pose_hash.h"
#include "controls/steering_wheel.h"
#include "controls/vehicle_input.h"
#include "engine/host/engine.h"
#include "modes/park/park_manager.h"
#include "planner/path_planner.h"
#include "platform/vehicle_controller.h"
#include "state/run_session.h"
#include "state/scene_names.h"

namespace bay {

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kGrace = 10.0f;  // s past the level's limit before giving up on a result
// The drive is planned to end this far inside the manager's win square on every side, so a stop
// a little off the planned one still wins.
constexpr double kWinInset = 0.25;
// Clearance the drive keeps round the car's real body: the follower holds the rear axle within a
// few centimetres of the drive, and a margin a little under the level checker's 0.15 m lets the
// search find the tight levels' drives for the real car (7.5 cm longer behind its rear axle than
// the checker's) in seconds rather than a minute.
constexpr double kMargin = 0.12;

std::string oneDecimal(double s) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", s);
  return b;
}

void writeControls(const Controls& c) {
  VehicleInput::gaz = c.gaz;
  VehicleInput::fren = c.fren;
  VehicleInput::brake = c.brake;
  VehicleInput::elFreni = 0;
  SteeringWheel::wheelAngle = c.wheelAngle;
}

int starsShown(const ParkManager& gm) {
  for (std::size_t i = gm.stars.size(); i > 0; --i)
    if (gm.stars[i - 1] && gm.stars[i - 1]->activeSelf()) return int(i);
  return 0;
}

// The level's pieces the autopilot reads.
struct ParkLevel {
  Object* car = nullptr;
  VehicleController* controller = nullptr;
  ParkManager* manager = nullptr;
};

// As the level list starts a level: Park, the level's index, the gameplay scene (which starts
// the run with every input released); then one frame, in which the level's pieces start and the
// car goes to its start. "" or why not.
std::string startLevel(Engine& engine, int level, ParkLevel& out) {
  session.mode = GameMode::Park;
  session.levels.park = level - 1;
  if (!engine.loadScene(scenes::kGameplay)) return "the gameplay scene did not load (see the log)";
  engine.frame(kFrameTime);
  Scene& scene = engine.scene();
  out.car = scene.find("Car_0");
  out.controller = out.car ? out.car->getComponent<VehicleController>() : nullptr;
  out.manager = scene.findComponent<ParkManager>();
  if (!out.controller) return "no car Car_0 with its controller in the gameplay scene";
  if (!out.manager) return "no Park manager in the gameplay scene";
  return "";
}

// The drive into the bay for the car as it stands. "" or why there is none.
std::string planDrive(Scene& scene, const ParkLevel& level, const CarModel& model, levels::DrivePath& out, Log& log) {
  levels::PlannerOptions planner;
  planner.margin = kMargin;
  const levels::DriverModel driver;
  levels::ParkProblem problem;
  if (std::string why = parkProblemOf(scene, *level.car, model, level.manager->degree - kWinInset, problem);
      !why.empty())
    return "can't plan: " + why;
  const auto began = std::chrono::steady_clock::now();
  const levels::PlanResult plan = levels::planPath(problem, model, driver, planner);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  if (plan.status != levels::PlanStatus::found)
    return std::string("lost (no drive found: ") + levels::statusName(plan.status) + ")";
  const levels::PathSummary summary = levels::summarize(plan.path.moves, model, driver);
  log.info("autoplay: a drive of " + oneDecimal(summary.length) + " m with " +
           std::to_string(summary.directionChanges) + " changes of direction, planned in " + oneDecimal(took) +
           " s (pass " + std::to_string(plan.pass + 1) + ", " + std::to_string(plan.expansions) + " nodes)");
  out = plan.path;
  return "";
}

}  // namespace

int runParkAutoplay(Engine& engine, int level, std::ostream& out, bool tracePoses) {
  const std::string name = "park " + std::to_string(level);
  Log& log = engine.log();
  registerGameArt(engine.audio());  // the level's cars and sounds (a no-op when the app did it)
  ParkLevel parts;
  levels::DrivePath path;
  std::string why = startLevel(engine, level, parts);
  const CarModel model = why.empty() ? carModelOf(*parts.car, *parts.controller) : CarModel();
  if (why.empty()) why = planDrive(engine.scene(), parts, model, path, log);
  if (!why.empty()) {
    out << name << ": " << why << "\n";
    return 1;
  }

  ParkManager& gm = *parts.manager;
  const VehicleController& controller = *parts.controller;
  PathFollower follower(path, model.wheelbase, controller.maxSteerAngle);
  const long maxFrames = long(std::ceil((gm.timer + kGrace) / kFrameTime));
  for (long frame = 0; frame < maxFrames; ++frame) {
    // The controller's steering angle is positive to the right; the wheel's to the left.
    const CarNow now{rearAxleOf(*parts.car, controller), controller.speed(), -controller.steerAngle()};
    const Controls c = follower.step(now, kFrameTime);
    writeControls(c);
    const float leftBefore = gm.timer2;  // what the manager reads at a result in this frame
    engine.frame(kFrameTime);
    if (tracePoses)
      out << "frame " << frame << " hash "
          << poseHash(parts.car->transform().position(), parts.car->transform().rotation()) << "\n";
    // The controls are written again before every frame: the panel's copy of its brake pedal
    // and the wheel's return to centre change them after the frame's physics steps.
    if (gm.checking) continue;
    log.info("autoplay: the rear axle kept within " + oneDecimal(follower.worstOffset() * 100.0) + " cm of the drive");
    log.info("autoplay: Car_0 " + poseText(parts.car->transform().position(), parts.car->transform().rotation()));
    if (gm.winPanel && gm.winPanel->activeSelf()) {
      const int stars = starsShown(gm);
      out << name << ": won, " << oneDecimal(leftBefore) << " s left, " << stars << (stars == 1 ? " star" : " stars")
          << "\n";
      return 0;
    }
    if (session.results.crashed)
      out << name << ": lost (crash), " << oneDecimal(leftBefore) << " s left\n";
    else
      out << name << ": lost (time up)\n";
    return 1;
  }
  out << name << ": no result " << oneDecimal(kGrace) << " s after the time limit\n";
  return 1;
}

}  // namespace bay
