#include "app/autoplay.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "app/park_scene_problem.h"
#include "app/path_follower.h"
#include "driving/steer.h"
#include "driving/vehicle_input.h"
#include "engine/core/engine.h"
#include "gameplay/collision_detect.h"
#include "gameplay/game_manager.h"
#include "menu/menu.h"
#include "park_levels/level_checker.h"
#include "platform/vehicle_controller.h"
#include "state/level_selection.h"
#include "state/scene_names.h"

namespace bay {

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kGrace = 10.0f;  // s past the level's limit before giving up on a result
// The drive is planned to end this far inside the manager's win square on every side, so a stop
// a little off the planned one still wins.
constexpr double kWinInset = 0.25;

std::string seconds(double s) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", s);
  return b;
}

void writeControls(const Controls& c) {
  VehicleInput::gaz = c.gaz;
  VehicleInput::fren = c.fren;
  VehicleInput::brake = c.brake;
  VehicleInput::elFreni = 0;
  steer::wheelAngle = c.wheelAngle;
}

// Something in the game that writes the controls' statics during a frame fights the autopilot:
// said once, so it can be found.
void checkControlsKept(const Controls& c, Log& log, bool& warned) {
  if (warned) return;
  if (VehicleInput::gaz != c.gaz || VehicleInput::fren != c.fren || VehicleInput::brake != c.brake ||
      steer::wheelAngle != c.wheelAngle) {
    warned = true;
    log.warn("autoplay: the controls were changed during a frame (wheel set " + FieldCodec<float>::toText(c.wheelAngle) +
             ", found " + FieldCodec<float>::toText(steer::wheelAngle) + "): a component of the game writes them");
  }
}

int starsShown(const GameManager& gm) {
  for (std::size_t i = gm.stars.size(); i > 0; --i)
    if (gm.stars[i - 1] && gm.stars[i - 1]->activeSelf()) return int(i);
  return 0;
}

}  // namespace

int runParkAutoplay(Engine& engine, int level, std::ostream& out) {
  const std::string name = "park " + std::to_string(level);
  Log& log = engine.log();
  // As the level list starts a level: the Park flag alone, the level's index, the gameplay scene.
  Menu::clearModeFlags();
  Menu::Park = true;
  Level_Park::selectedLeveL_park = level - 1;
  writeControls({});
  if (!engine.loadScene(scenes::kGameplay)) {
    out << name << ": the gameplay scene did not load (see the log)\n";
    return 1;
  }
  engine.frame(kFrameTime);  // the level's pieces start: the car stands at its start

  Scene& scene = engine.scene();
  Object* car = scene.find("Car_0");
  auto* controller = car ? car->getComponent<VehicleController>() : nullptr;
  auto* gm = scene.findComponent<GameManager>();
  if (!controller || !gm) {
    out << name << ": no " << (controller ? "Park manager" : "car Car_0 with its controller") << " in the gameplay scene\n";
    return 1;
  }

  const levels::CheckOptions check;
  levels::CarSpec spec = carSpecOf(*car, *controller);
  if (std::getenv("AP_DEFSPEC")) spec = levels::CarSpec();
  double inset = std::getenv("AP_INSET") ? std::atof(std::getenv("AP_INSET")) : kWinInset;
  levels::ParkProblem problem;
  if (std::string why = parkProblemOf(scene, *car, spec, gm->degree - inset, problem); !why.empty()) {
    out << name << ": can't plan: " << why << "\n";
    return 1;
  }
  const auto began = std::chrono::steady_clock::now();
  const levels::PlanResult plan = levels::planPath(problem, spec, check.driver, check.planner);
  const double planSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  if (plan.status != levels::PlanStatus::found) {
    out << name << ": lost (no drive found: " << levels::statusName(plan.status) << ")\n";
    return 1;
  }
  const levels::PathSummary summary = levels::summarize(plan.path.moves, spec, check.driver);
  log.info("autoplay: " + name + ": a drive of " + seconds(summary.length) + " m with " +
           std::to_string(summary.directionChanges) + " changes of direction, planned in " + seconds(planSeconds) +
           " s (pass " + std::to_string(plan.pass + 1) + ", " + std::to_string(plan.expansions) + " nodes)");

  FollowerSettings fs;
  if (getenv("AP_LEAD")) fs.steerLead = atof(getenv("AP_LEAD"));
  if (getenv("AP_CORR")) fs.correctionLength = atof(getenv("AP_CORR"));
  if (getenv("AP_FWD")) fs.forwardSpeed = atof(getenv("AP_FWD"));
  PathFollower follower(plan.path, spec.wheelbase, controller->maxSteerAngle, fs);
  bool warned = false;
  const long maxFrames = long(std::ceil((gm->timer + kGrace) / kFrameTime));
  for (long frame = 0; frame < maxFrames; ++frame) {
    // The controller's steering angle is positive to the right; the wheel's to the left.
    const CarNow now{rearAxleOf(*car, *controller), controller->speed(), -controller->steerAngle()};
    const Controls c = follower.step(now, kFrameTime);
    if (std::getenv("AUTOPLAY_TRACE") && frame % 6 == 0) std::fprintf(stderr, "TRACE %ld x %.3f z %.3f h %.1f v %.2f st %.1f | g %d f %d b %d w %.0f\n", frame, now.rear.x, now.rear.z, levels::degrees(now.rear.heading), now.speed, now.steerDegrees, c.gaz, c.fren, c.brake, c.wheelAngle);
    writeControls(c);
    const float leftBefore = gm->timer2;  // what the manager reads at a result in this frame
    engine.frame(kFrameTime);
    if (gm->boolCheck) {
      checkControlsKept(c, log, warned);
      continue;
    }
    log.info("autoplay: " + name + ": the rear axle kept within " + seconds(follower.worstOffset() * 100.0) +
             " cm of the drive");
    if (gm->Levelfinish && gm->Levelfinish->activeSelf()) {
      const int stars = starsShown(*gm);
      out << name << ": won, " << seconds(leftBefore) << " s left, " << stars << (stars == 1 ? " star" : " stars") << "\n";
      return 0;
    }
    out << name << ": lost (" << (CollisionDetect::gameOver ? "crash" : "time up") << "), " << seconds(std::max(0.0f, leftBefore))
        << " s left\n";
    return 1;
  }
  out << name << ": no result " << seconds(kGrace) << " s after the time limit\n";
  return 1;
}

}  // namespace bay
