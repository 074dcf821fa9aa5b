/*
 * Plays one Checkpoint level unattended and prints how it ended, returning 0 for a win. It sets
 * the session, loads the gameplay scene and runs a frame, then takes the route from the object
 * holding the CheckpointGates and the verdict from the CheckpointManager's panels. driveRoute does
 * the driving, and the gate counts are read from the session afterwards.
 */
#include "autopilot/checkpoint_autoplay.h"

#include <ostream>

#include "art/game_art.h"
#include "autopilot/route_drive.h"
#include "engine/host/engine.h"
#include "modes/checkpoint/checkpoint_gates.h"
#include "modes/checkpoint/checkpoint_manager.h"
#include "platform/object.h"
#include "state/run_session.h"
#include "state/scene_names.h"

namespace bay {

int runCheckpointAutoplay(Engine& engine, int level, std::ostream& out) {
  const std::string name = "checkpoint " + std::to_string(level);
  registerGameArt(engine.audio());
  // As the level list starts a level; the run starts released when the scene is built.
  session.mode = GameMode::Checkpoint;
  session.levels.checkpoint = level - 1;
  if (!engine.loadScene(scenes::kGameplay)) {
    out << name << ": the gameplay scene did not load (see the log)\n";
    return 1;
  }
  engine.frame(1.0f / 60.0f);
  Scene& scene = engine.scene();
  CheckpointGates* level_ = scene.findComponent<CheckpointGates>();
  CheckpointManager* manager = scene.findComponent<CheckpointManager>();
  RouteDrive d;
  // Both are needed: one gives the lanes to drive, the other tells when the run is over.
  if (!level_ || !manager) {
    d.result = "no Checkpoint level or manager in the gameplay scene";
  } else {
    RouteGoal goal;
    goal.lanes = routeOf(level_->object());
    // The loss is tested first, so a frame with both panels up counts as lost.
    goal.verdict = [manager]() -> std::string {
      if (manager->lossPanel && manager->lossPanel->activeSelf()) return "lost (time up)";
      if (manager->winPanel && manager->winPanel->activeSelf()) return "won";
      return "";
    };
    d = driveRoute(engine, goal, 900.0);
  }
  out << name << ": " << d.result;
  if (d.seconds > 0.0) {
    // The bar's fill is a share of the full time: a fill of 0.25 with a timer of 60 prints 15.0 s
    // left.
    const float left = manager && manager->time ? float(manager->time->fillAmount) * manager->timer : 0.0f;
    out << ", " << oneDecimal(d.seconds) << " s, " << oneDecimal(d.metres) << " m, " << session.checkpoint.passed << "/"
        << session.checkpoint.gates << " gates, " << oneDecimal(left) << " s left";
  }
  out << "\n";
  return d.won ? 0 : 1;
}

}  // namespace bay
