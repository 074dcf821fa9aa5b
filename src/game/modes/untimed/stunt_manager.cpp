/*
 * Feeds one sample of the car to both trackers on each physics step and passes their results to
 * the log and the HUD. Time is the count of steps times the fixed step. Only jumps count towards
 * the best score and reach the store; a wall ride is just shown and remembered.
 */
#include "modes/untimed/stunt_manager.h"

#include <cstdio>

#include "platform/log.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/wheel_collider.h"
#include "state/persistent_keys.h"

namespace bay {

void StuntManager::onStart() {
  hideCountdown();
  car_ = scene().findComponent<VehicleController>();
  respawn_ = scene().findComponent<VehicleRespawn>();
  if (services().store) best_ = store().getInt(keys::bestStuntScoreKey(kMapName), 0);
  if (jumpHud) jumpHud->showBest(best_);
}

void StuntManager::onFixedStep() {
  if (!car_ || car_->wheels().empty()) return;
  ++steps_;
  // A car put back on its wheels somewhere else made no jump.
  if (respawn_ && respawn_->respawns() != respawnsSeen_) {
    respawnsSeen_ = respawn_->respawns();
    // Both resets come before this step's sample, or the move to the new place would count as
    // distance in a jump under way.
    tracker_.reset();
    wallRides_.reset();
  }
  int down = 0;
  for (VehicleWheel* w : car_->wheels())
    if (w->collider() && w->collider()->grounded()) ++down;
  const Transform& t = car_->object().transform();
  const JumpSample s{double(steps_) * Time::kFixedStep, t.position(), t.up(), down};
  // The jump goes first, so a ride ending on the same step takes over the HUD lines they share.
  if (auto j = tracker_.step(s)) landed(*j);
  // Without a rigidbody the speed is 0, below kMinSpeed, so no ride can start.
  const float speed = car_->rigidbody() ? glm::length(car_->rigidbody()->velocity()) : 0.0f;
  if (auto r = wallRides_.step(s.time, s.position, s.up, down, speed)) {
    lastRide_ = r;
    char line[96];
    std::snprintf(line, sizeof line, "wall ride: %.2f s, %.1f m up, %d points", r->seconds, r->topHeight, r->score);
    log().info(line);
    if (jumpHud) jumpHud->showWallRide(*r);
  }
}

void StuntManager::landed(const Jump& j) {
  last_ = j;
  ++jumps_;
  char line[128];
  std::snprintf(line, sizeof line, "jump: %.2f s, %.1f m, %.1f m high, %s, %d rolls, %d points", j.airtime, j.distance,
                j.height, j.clean ? "clean" : "rough", j.rolls, j.score);
  log().info(line);
  // Decided before best_ changes, because the HUD needs the answer afterwards.
  const bool newBest = j.score > best_;
  if (newBest) {
    best_ = j.score;
    if (services().store) store().setInt(keys::bestStuntScoreKey(kMapName), best_);
  }
  if (jumpHud) {
    jumpHud->showJump(j, newBest);
    if (newBest) jumpHud->showBest(best_);
  }
}

}  // namespace bay
