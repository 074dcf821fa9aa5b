/*
 * Drives a vehicle's sounds from its motion. Each frame the mean spin of the driven wheels becomes
 * a rate-limited wheel speed, then a gear and an engine speed worked out from it, and those set
 * the engine sound's pitch and volume. Wind follows the body's speed and the skid sound follows
 * the wheels' slide, both fading in and out, while collisions play single shots. Gear, engine
 * speed and skid level carry over between frames, so the result depends on earlier frames too.
 */
#include "platform/vehicle_audio.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/time.h"

namespace bay {

namespace {
// Degrees per second over 6 is turns per minute: 360 degrees per second is 60 rpm.
constexpr float kRpmPerRadPerSecond = 57.29578f / 6.0f;
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Clamping t means a long frame, with rate * dt above 1, lands on the target instead of
// overshooting.
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
}  // namespace

void VehicleAudio::onEnabled() {
  if (!controller) controller = object().getComponent<VehicleController>();
}

void VehicleAudio::onFrame() {
  const float dt = time().frameTime();
  updateEngine(dt);
  updateWind(dt);
  updateTyres(dt);
  // Stored last because smoothEngine compares gear with lastGear to notice a shift.
  lastGear = gear;
}

// Returns false without a controller or a driven wheel, which also avoids dividing by zero;
// updateEngine then stops the sound.
bool VehicleAudio::drivenWheelSpin(float& radiansPerSecond) const {
  radiansPerSecond = 0.0f;
  if (!controller) return false;
  int n = 0;
  for (VehicleWheel* w : controller->wheels())
    if (w->drive) {
      radiansPerSecond += w->spinRate();
      ++n;
    }
  if (n == 0) return false;
  radiansPerSecond /= float(n);
  return true;
}

void VehicleAudio::followWheelSpin(float radiansPerSecond, float dt) {
  const float target = radiansPerSecond * kRpmPerRadPerSecond;
  // A negative limit would put the clamp's bounds in the wrong order, hence the floor at zero.
  const float step = std::max(0.0f, wheelRpmChangeLimit) * dt;
  wheelRpm += std::clamp(target - wheelRpm, -step, step);
}

void VehicleAudio::automaticGear(float e, int& gearOut, float& rpmOut) const {
  if (std::fabs(wheelRpm) < 1.0f) {
    gearOut = 0;
    rpmOut = std::fabs(e) + idleRpm;
  } else if (e < 0.0f) {
    gearOut = -1;
    rpmOut = std::fabs(e) + idleRpm;
  } else if (e < gearUpRpm - idleRpm) {
    gearOut = 1;
    rpmOut = e + idleRpm;
  } else {
    // Past first gear the engine runs between the two shift speeds, one band per gear.
    const float x = e - (gearUpRpm - idleRpm);
    // With idle 1000, up 6000 and down 4000, first gear ends at e = 5000 and each later band is
    // 2000 wide. At e = 7500, x is 2500, which gives gear 3 at 4500 rpm.
    const float span = std::max(1.0f, gearUpRpm - gearDownRpm);
    gearOut = int(x / span) + 2;
    if (gearOut > gears) {
      gearOut = gears;
      // The top gear has no next band to wrap into, so its speed climbs on past gearUpRpm until
      // smoothEngine caps it at maxRpm.
      rpmOut = x - span * float(gears - 2) + gearDownRpm;
    } else {
      rpmOut = std::fmod(x, span) + gearDownRpm;
    }
  }
}

void VehicleAudio::smoothEngine(float targetRpm, int newGear, float throttle, float dt) {
  targetRpm = std::clamp(targetRpm, 10.0f, std::max(10.0f, maxRpm));
  gear = newGear;
  // The rate changes only on a shift and then holds until the next one, so it also governs the
  // smoothing within a gear.
  if (gear != lastGear) smoothingRate = gear > lastGear ? gearUpRate : gearDownRate;
  engineRpm = lerp(engineRpm, targetRpm, smoothingRate * dt);
  throttleRpm = lerp(throttleRpm, throttle * throttleRpmBoost, smoothingRate * dt);
}

void VehicleAudio::playEngine(float throttle, float dt) {
  if (!engineSound) return;
  const float span = std::max(1.0f, maxRpm - idleRpm);
  const float ratio = clamp01((engineRpm + throttleRpm - idleRpm) / span);
  engineSound->pitch = idlePitch + (maxPitch - idlePitch) * ratio;
  if (!engineSound->isPlaying()) {
    engineSound->loop = true;
    engineSound->play();
  }
  const float target = idleVolume + (maxVolume - idleVolume) * ratio + std::fabs(throttle) * throttleVolumeBoost;
  const float rate = engineSound->volume < target ? volumeRateUp : volumeRateDown;
  engineSound->volume = lerp(engineSound->volume, target, rate * dt);
}

void VehicleAudio::stopEngine() {
  if (engineSound) engineSound->stop();
}

void VehicleAudio::updateEngine(float dt) {
  float spin = 0.0f;
  if (!drivenWheelSpin(spin)) {
    stopEngine();
    return;
  }
  followWheelSpin(spin, dt);
  int g = 0;
  float rpm = 0.0f;
  automaticGear(wheelRpm * wheelsToEngineRatio, g, rpm);
  const float throttle = controller->throttleInput;
  smoothEngine(rpm, g, throttle, dt);
  // Called between smoothing and playback, so it sees this frame's engine speed before the sound
  // is set from it.
  onEngineSpeed(throttle, dt);
  playEngine(throttle, dt);
}

void VehicleAudio::updateWind(float dt) {
  if (!windSound || !controller || !controller->rigidbody()) return;
  const float speed = glm::length(controller->rigidbody()->velocity());
  const float target = windMaxVolume * clamp01((speed - windMinSpeed) / std::max(0.1f, windMaxSpeed - windMinSpeed));
  windSound->volume = lerp(windSound->volume, target, 4.0f * dt);
  // Playback starts and stops by the smoothed volume, so the wind fades out before it is cut.
  if (windSound->volume > 0.01f && !windSound->isPlaying()) {
    windSound->loop = true;
    windSound->play();
  } else if (windSound->volume <= 0.01f && windSound->isPlaying()) {
    windSound->stop();
  }
}

void VehicleAudio::updateTyres(float dt) {
  if (!controller) return;
  // Soft ground takes the slide silently; a wheel in the air has nothing to slide on.
  float sum = 0.0f;
  const float span = std::max(1e-3f, skidMaxSlide - skidMinSlide);
  for (VehicleWheel* w : controller->wheels()) {
    const WheelCollider* c = w->collider();
    if (c->grounded() && c->state().surface != SurfaceType::Hard) continue;
    // Each wheel adds 0 to 1, so the sum can exceed 1. The volume is clamped further down, but
    // skidRatio keeps the excess and takes longer to fade after several wheels slide.
    sum += clamp01((c->slideSpeed() - skidMinSlide) / span);
  }
  skidRatio = lerp(skidRatio, sum, skidRatioChangeRate * dt);
  if (!skidSound) return;
  skidSound->volume = skidMaxVolume * clamp01(skidRatio);
  if (skidSound->volume > 0.01f && !skidSound->isPlaying()) {
    skidSound->loop = true;
    skidSound->play();
  } else if (skidSound->volume <= 0.01f && skidSound->isPlaying()) {
    skidSound->stop();
  }
}

void VehicleAudio::onCollisionEnter(const Contact& contact) {
  if (!impactSound || contact.impulse < impactMinImpulse) return;
  const float loud =
      clamp01((contact.impulse - impactMinImpulse) / std::max(1.0f, impactMaxImpulse - impactMinImpulse));
  // The weakest impact that counts plays at 0.2 so it can still be heard; one halfway between the
  // limits plays at 0.6.
  impactSound->playOneShot(impactClip, 0.2f + 0.8f * loud);
}

}  // namespace bay
