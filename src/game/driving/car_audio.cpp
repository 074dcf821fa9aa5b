/*
 * Turns the car's wheel spin, speed and skid into engine sound, needle angles and drift points.
 * The saved gearbox setting read at start chooses between the base engine update and the manual
 * one, which follows the wheels, smooths the engine speed, then moves the needles before playing
 * the sound. In Drift the tyre update also counts skidding frames, and a weak skid or a hit on an
 * obstacle closes the slide.
 */
#include "driving/car_audio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "driving/car_controller.h"
#include "platform/field_codec.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "state/persistent_keys.h"
#include "state/run_session.h"

namespace bay {

void CarAudio::onStart() {
  car_ = dynamic_cast<CarController*>(controller);
  isManuel = services().store && keys::manuelGear.read(store()) == 1;
  log().info(isManuel ? "manuel 1" : "oto 0");
}

void CarAudio::updateEngine(float dt) {
  if (isManuel)
    updateManualEngine(dt);
  else
    VehicleAudio::updateEngine(dt);
}

void CarAudio::updateManualEngine(float dt) {
  float spin = 0.0f;
  if (!drivenWheelSpin(spin)) {
    stopEngine();
    return;
  }
  // Without a CarController the neutral throttle is 0, so out of gear the spin only falls.
  const float neutralThrottle = car_ ? car_->throttleInputN : 0.0f;
  if (gear == 0) {
    // Out of gear the wheels don't hold the engine back: it revs up or falls as the pedal says.
    spin += neutralThrottle > 0.0f ? kNeutralRevRate * dt : -kNeutralRevRate * dt;
    spin = std::clamp(spin, 0.0f, maxRpm);
  }
  followWheelSpin(spin, dt);
  const float e = wheelRpm * wheelsToEngineRatio;
  const bool shifted = gear != lastGear;
  const float throttle = gear == 0 ? neutralThrottle : controller->throttleInput;
  // The magnitude goes on top of idle, so wheels turning backwards raise the engine speed too.
  smoothEngine(idleRpm + std::fabs(e), gear, throttle, dt);
  if (shifted) log().info("transmission GEAR: " + FieldCodec<float>::toText(e));
  onEngineSpeed(throttle, dt);
  playEngine(throttle, dt);
}

void CarAudio::onEngineSpeed(float, float) {
  // An engine speed of 5730 turns this needle about 100 degrees; the speed needle turns one degree
  // per km/h, forwards or in reverse.
  if (ibre_gaz) ibre_gaz->transform().setLocalEulerAngles({ibreX, 180.0f, engineRpm / 57.29578f});
  if (ibre_hiz && controller)
    ibre_hiz->transform().setLocalEulerAngles({ibreX, 180.0f, std::fabs(controller->speed() * 3.6f)});
}

void CarAudio::updateTyres(float dt) {
  VehicleAudio::updateTyres(dt);
  if (session.mode == GameMode::Drift) countDrift();
}

void CarAudio::countDrift() {
  if (skidRatio < kDriftSkidRatio) {
    endDrift();
    return;
  }
  if (tempDrift == 0) slideStartedAt_ = time().gameTime();
  ++tempDrift;
  // The label first shows at 101, since the silent frames count as points too.
  if (tempDrift > kDriftSilentFrames && DriftText) {
    DriftText->object().setActive(true);
    DriftText->text = "POINT: " + std::to_string(tempDrift);
  }
}

void CarAudio::endDrift(bool onObstacle) {
  // A slide of 100 frames or fewer is dropped unrecorded. Zeroing the count below keeps the
  // repeated calls on frames without a skid from recording the same slide twice.
  if (tempDrift > kDriftSilentFrames) {
    lastSlide_ = {tempDrift, slideStartedAt_, time().gameTime(), onObstacle};
    ++slidesEnded_;
  }
  tempDrift = 0;
  if (!DriftText) return;
  DriftText->object().setActive(false);
  DriftText->fontSize = kDriftLabelSmall;
}

void CarAudio::onLateFrame() {
  if (!DriftText) return;
  // From 18 the label takes 20 late frames to reach 38.
  if (DriftText->object().activeSelf())
    DriftText->fontSize = std::min(DriftText->fontSize + 1.0f, kDriftLabelLarge);
  else
    DriftText->fontSize = kDriftLabelSmall;
}

void CarAudio::onCollisionEnter(const Contact& contact) {
  VehicleAudio::onCollisionEnter(contact);
  // Hitting an obstacle ends a drift run's points, in every mode.
  if (contact.other && contact.other->tag() == "engel") {
    log().info("çarptın puan kapanması lazım");
    endDrift(true);
  }
}

}  // namespace bay
