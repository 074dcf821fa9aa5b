/*
 * Judges the car at each physics step and, once it has fallen, lain over or been held too long,
 * starts a timed dip that moves it to the last recorded good spot. onFixedStep does the judging
 * and records the spot, respawnNow starts the dip and onFrame runs it. They share fadeClock_:
 * while it is zero or more, the judging stands still.
 */
#include "driving/vehicle_respawn.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/wheel_collider.h"

namespace bay {

void VehicleRespawn::describe(Describe<VehicleRespawn>& d) {
  d.field("car", &VehicleRespawn::car)
      .field("fade", &VehicleRespawn::fade)
      .field("stuckTime", &VehicleRespawn::stuckTime)
      .field("fallHeight", &VehicleRespawn::fallHeight)
      .field("fadeTime", &VehicleRespawn::fadeTime)
      .field("lift", &VehicleRespawn::lift)
      .field("uprightCos", &VehicleRespawn::uprightCos)
      .field("levelCos", &VehicleRespawn::levelCos)
      .field("heldSpeed", &VehicleRespawn::heldSpeed)
      .field("heldRadius", &VehicleRespawn::heldRadius);
}

void VehicleRespawn::onStart() {
  if (!car) car = scene().find("Car_0");
  if (!car) {
    log().error("VehicleRespawn: no car to watch (set \"car\" or name it Car_0)");
    return;
  }
  controller_ = car->getComponent<VehicleController>();
  // Until it has stood anywhere, the start is the safe place.
  const Vec3 f = car->transform().forward();
  safePos_ = car->transform().position();
  // atan2(x, z) gives 0 degrees for a car facing +z and 90 for one facing +x; 57.29578 turns
  // radians into degrees.
  safeHeading_ = std::atan2(f.x, f.z) * 57.29578f;
  setFade(0.0f);
}

void VehicleRespawn::onFixedStep() {
  if (!car || fading()) return;
  Transform& t = car->transform();
  const Vec3 up = t.up();
  if (t.position().y < fallHeight) {
    respawnNow();
    return;
  }
  // Held fast: the body claims speed but the car goes nowhere.
  const auto* body = car->getComponent<Rigidbody>();
  if (body && glm::length(body->velocity()) > heldSpeed && glm::length(t.position() - heldAt_) < heldRadius) {
    // Each step counts as 0.02 seconds, so a stuckTime of 2 needs about 100 held steps in a row.
    // heldAt_ stays fixed meanwhile, so slow creep adds up and resets the clock once it reaches
    // heldRadius.
    heldClock_ += 0.02f;
  } else {
    heldClock_ = 0.0f;
    heldAt_ = t.position();
  }
  // Without a controller or wheels this stays false: no new place is recorded, and leaning alone
  // counts as stuck.
  bool allDown = controller_ && !controller_->wheels().empty();
  if (controller_)
    for (VehicleWheel* w : controller_->wheels()) allDown = allDown && w->collider()->grounded();
  // A place is kept as the car leaves it, so not where something holds it.
  if (allDown && up.y >= levelCos && heldClock_ == 0.0f) {
    const Vec3 f = t.forward();
    safePos_ = t.position();
    safeHeading_ = std::atan2(f.x, f.z) * 57.29578f;
  }
  // A car leaning hard off a ramp's edge does so for a moment; only a car that stays so is stuck.
  if (up.y < uprightCos && !allDown)
    stuckClock_ += 0.02f;
  else
    stuckClock_ = 0.0f;
  if (stuckClock_ >= stuckTime || heldClock_ >= stuckTime) respawnNow();
}

void VehicleRespawn::respawnNow() {
  stuckClock_ = heldClock_ = 0.0f;
  fadeClock_ = 0.0f;
  moved_ = false;
  // With no dip to show, the move need not wait for the next frame.
  if (fadeTime <= 0.0f) onFrame();
}

void VehicleRespawn::onFrame() {
  if (!fading() || !car) return;
  fadeClock_ += time().frameTime();
  const float half = std::max(fadeTime * 0.5f, 1e-4f);
  if (!moved_ && fadeClock_ >= half) {
    moved_ = true;
    ++respawns_;
    const Vec3 at = safePos_ + Vec3(0, lift, 0);
    if (auto* body = car->getComponent<Rigidbody>()) {
      body->teleport(at, headingRotation(safeHeading_));
      body->setVelocity(Vec3(0.0f));
      body->setAngularVelocity(Vec3(0.0f));
    } else {
      car->transform().place(at, safeHeading_);
    }
    if (controller_)
      for (VehicleWheel* w : controller_->wheels()) w->collider()->setSpinRate(0.0f);
    log().info("respawn: the car is back on its wheels");
  }
  // A fadeTime of 0 still has a half of 0.0001 seconds, so the clock can pass the end before the
  // middle; moved_ keeps the dip open until the car has been placed.
  if (fadeClock_ >= fadeTime && moved_) {
    fadeClock_ = -1.0f;
    setFade(0.0f);
    return;
  }
  // With a fadeTime of 0.4, half is 0.2: the alpha is 0.5 at 0.1 seconds, 1 at 0.2 and 0.5 again
  // at 0.3.
  setFade(1.0f - std::fabs(fadeClock_ - half) / half);
}

void VehicleRespawn::setFade(float alpha) {
  if (!fade) return;
  fade->color.a = std::clamp(alpha, 0.0f, 1.0f);
  fade->object().setActive(alpha > 0.0f);
}

}  // namespace bay
