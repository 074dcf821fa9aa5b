#include "platform/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/vehicle/driving_aids.h"
#include "engine/vehicle/tyre_model.h"
#include "platform/object.h"
#include "platform/time.h"

namespace bay {

namespace {

constexpr float kDegrees = 57.29578f;
constexpr float kResetLift = 1.6f;       // metres
constexpr float kAntiLockSpeed = 1.5f;   // m/s: below it the brakes may lock (and hold the car)
constexpr float kAntiLockShare = 0.9f;   // of the tyre's grip the anti-lock brakes ask for
constexpr float kTractionShare = 0.95f;  // of the tyre's grip the traction control lets the drive ask for
constexpr float kTractionCut = 0.5f;     // ... when the wheel spins all the same
constexpr float kSpinning = 1.5f;        // slip past this many times the peak's is spinning
constexpr float kAssistSpeed = 3.0f;     // m/s: the steering assist works above it
constexpr float kEngineFade = 1.0f;      // m/s of a wheel's rolling below which engine braking fades out

void collectWheels(const Object& o, std::vector<VehicleWheel*>& out) {
  for (auto& c : o.components())
    if (auto* w = dynamic_cast<VehicleWheel*>(c.get()); w && w->collider()) out.push_back(w);
  for (auto& ch : o.children()) collectWheels(*ch, out);
}

// The body on the controller's object or the nearest one above it.
Rigidbody* findBody(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (auto* b = p->getComponent<Rigidbody>()) return b;
  return nullptr;
}

float gripOf(const WheelCollider& w) { return std::max(0.0f, w.friction) * surfaceGrip(w.state().surface).grip; }

}  // namespace

WheelCollider* VehicleWheel::collider() const { return object().getComponent<WheelCollider>(); }

float VehicleWheel::spinRate() const {
  WheelCollider* w = collider();
  return w ? w->spinRate() : 0.0f;
}

void VehicleController::onEnabled() {
  if (services().physics) physics().addStepListener(*this);
  if (!body_) body_ = findBody(object());
}

void VehicleController::onDisabled() {
  if (services().physics) physics().removeStepListener(*this);
}

void VehicleController::onStart() {
  body_ = findBody(object());
  refreshWheels();
}

void VehicleController::refreshWheels() {
  wheels_.clear();
  collectWheels(object(), wheels_);
  measure();
}

// Wheelbase and axles from where the wheels are on the body.
void VehicleController::measure() {
  if (wheels_.empty()) return;
  const Transform& t = transform();
  const Quat inv = glm::inverse(t.rotation());
  float lo = 1e9f, hi = -1e9f, rearSum = 0.0f;
  int rear = 0;
  for (VehicleWheel* w : wheels_) {
    float z = (inv * (w->object().transform().position() - t.position())).z;
    lo = std::min(lo, z);
    hi = std::max(hi, z);
    if (!w->steer) {
      rearSum += z;
      ++rear;
    }
  }
  axleSplit_ = 0.5f * (lo + hi);
  rearAxle_ = rear ? rearSum / float(rear) : lo;
  wheelbase_ = std::max(0.5f, hi - rearAxle_);
}

void VehicleController::clampInputs() {
  auto clean = [](float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; };
  steerInput = clean(steerInput, -1.0f, 1.0f);
  throttleInput = clean(throttleInput, -1.0f, 1.0f);
  brakeInput = clean(brakeInput, 0.0f, 1.0f);
  handbrakeInput = clean(handbrakeInput, 0.0f, 1.0f);
}

void VehicleController::beforePhysicsStep(float dt) {
  clampInputs();
  if (!body_ || !isActiveAndEnabled()) return;
  speed_ = glm::dot(body_->velocity(), transform().forward());
  // A resting car sleeps; any new demand wakes it.
  if (throttleInput != 0.0f || steerInput != lastSteer_ || brakeInput != lastBrake_ || handbrakeInput != lastHandbrake_)
    body_->wakeUp();
  lastSteer_ = steerInput;
  lastBrake_ = brakeInput;
  lastHandbrake_ = handbrakeInput;
  steer(dt);
  drive(dt);
}

void VehicleController::afterPhysicsStep(float) {
  if (body_) speed_ = glm::dot(body_->velocity(), transform().forward());
}

void VehicleController::steer(float dt) {
  float reach = maxSteerAngle;
  if (steeringLimit && speed_ > 1.0f) {
    float grip = 1.0f, peak = 8.0f;
    for (VehicleWheel* w : wheels_)
      if (w->steer) {
        grip = gripOf(*w->collider());
        peak = w->collider()->peakSlipAngle;
        break;
      }
    reach = std::min(reach, steeringLimitAngle(speed_, wheelbase_, grip, peak));
  }
  float target = steerInput * reach;
  if (steeringAssist && speed_ > kAssistSpeed) {
    // Steer towards where the car is going when its rear slides out.
    Vec3 v = body_->velocity();
    float slide = std::atan2(glm::dot(v, transform().right()), glm::dot(v, transform().forward())) * kDegrees;
    target += steeringAssistGain * slide;
  }
  target = std::clamp(target, -maxSteerAngle, maxSteerAngle);
  const float turn = std::max(0.0f, steerSpeed) * dt;
  steerAngle_ += std::clamp(target - steerAngle_, -turn, turn);

  const Quat inv = glm::inverse(transform().rotation());
  for (VehicleWheel* w : wheels_) {
    WheelCollider* c = w->collider();
    if (!w->steer) {
      c->steerAngle = 0.0f;
      continue;
    }
    Vec3 at = inv * (w->object().transform().position() - transform().position());
    c->steerAngle = ackermannAngle(steerAngle_, wheelbase_, at.z - rearAxle_, -at.x);
  }
}

void VehicleController::drive(float) {
  int driven = 0, front = 0, rear = 0, handbraked = 0;
  const Quat inv = glm::inverse(transform().rotation());
  for (VehicleWheel* w : wheels_) {
    driven += w->drive;
    handbraked += w->handbrake;
    if (w->brake) {
      bool ahead = (inv * (w->object().transform().position() - transform().position())).z > axleSplit_;
      (ahead ? front : rear) += 1;
    }
  }

  // Drive force at the tyres: constant up to the power limit, fading out at the top speed.
  const float v = speed_;
  const float force = gearEngaged ? throttleInput * (throttleInput < 0.0f ? reverseForceRatio : 1.0f) *
                                        std::min(driveForce, drivePower / std::max(std::fabs(v), 0.1f))
                                  : 0.0f;
  // Off the throttle in gear the engine drags the driven wheels, whichever way they turn.
  const float engineDrag =
      gearEngaged && throttleInput == 0.0f && driven ? std::max(0.0f, engineBraking) / float(driven) : 0.0f;
  const float top = (throttleInput < 0.0f ? maxSpeedReverse : maxSpeedForward) / 3.6f;
  const float way = throttleInput < 0.0f ? -1.0f : 1.0f;
  const bool moving = std::fabs(v) > kAntiLockSpeed;
  const float balance = std::clamp(brakeBalance, 0.0f, 1.0f);
  const float frontBrake = front ? brakeInput * brakeForce * (rear ? balance : 1.0f) / float(front) : 0.0f;
  const float rearBrake = rear ? brakeInput * brakeForce * (front ? 1.0f - balance : 1.0f) / float(rear) : 0.0f;

  for (VehicleWheel* w : wheels_) {
    WheelCollider& c = *w->collider();
    const WheelCollider::State& s = c.state();
    const float r = std::max(0.01f, c.radius);
    c.rollingResistance = rollingResistance;
    const float limit = tyreTorqueLimit(s.load, gripOf(c), r);

    // The governor also watches the wheel, so one spinning in the air doesn't race away.
    const float fastest = std::max(way * v, way * s.spinRate * r);
    float motor = w->drive && driven && force != 0.0f ? force * r / float(driven) * governor(fastest, top) : 0.0f;
    if (tractionControl && s.grounded) {
      // Short of the tyre's grip; a wheel that spins all the same gets less than its sliding
      // grip, so it comes back.
      float share =
          s.slipRatio * (motor < 0.0f ? -1.0f : 1.0f) > kSpinning * c.peakSlip ? kTractionCut : kTractionShare;
      motor = std::clamp(motor, -share * limit, share * limit);
    }
    c.motorTorque = motor;

    float brake = 0.0f;
    if (w->brake) {
      bool ahead = (inv * (w->object().transform().position() - transform().position())).z > axleSplit_;
      brake = (ahead ? frontBrake : rearBrake) * r;
      if (brakeAssist && moving && s.grounded) {
        brake = std::min(brake, kAntiLockShare * limit);
        if (s.slipRatio < -2.0f * c.peakSlip) brake *= 0.5f;  // locking all the same: let go a little
      }
    }
    if (w->handbrake && handbraked) brake += handbrakeInput * handbrakeForce / float(handbraked) * r;
    // Faded with the wheel's own rolling speed: an engine at idle can't hold a car still.
    if (w->drive && engineDrag > 0.0f)
      brake += engineDrag * r * std::min(1.0f, std::fabs(s.spinRate) * r / kEngineFade);
    c.brakeTorque = brake;
  }

  // The air.
  Vec3 vel = body_->velocity();
  if (aeroDrag > 0.0f) body_->addForce(-aeroDrag * glm::length(vel) * vel);
}

void VehicleController::reset() {
  if (!body_) body_ = findBody(object());
  Rigidbody* body = body_;
  Transform& t = body ? body->transform() : transform();
  Vec3 f = t.forward();
  if (std::fabs(f.x) + std::fabs(f.z) < 1e-3f) f = t.up() * (f.y > 0 ? -1.0f : 1.0f);  // nose straight up or down
  const float heading = std::atan2(f.x, f.z) * kDegrees;
  const Vec3 at = t.position() + Vec3(0, kResetLift, 0);
  if (body) {
    body->teleport(at, headingRotation(heading));
    body->setVelocity(Vec3(0.0f));
    body->setAngularVelocity(Vec3(0.0f));
  } else {
    t.place(at, heading);
  }
  for (VehicleWheel* w : wheels_) w->collider()->setSpinRate(0.0f);
  speed_ = 0.0f;
}

void VehicleController::onFrame() {
  if (!body_) return;
  const float dt = time().frameTime();
  const Quat bodyRot = body_->transform().rotation();
  for (VehicleWheel* w : wheels_) {
    if (!w->visual) continue;
    WheelCollider& c = *w->collider();
    Transform& vt = w->visual->transform();
    if (!w->visualCaptured) {
      w->visualRest = glm::inverse(bodyRot) * vt.rotation();
      w->visualCaptured = true;
    }
    w->spinAngle = std::fmod(w->spinAngle + c.spinRate() * dt, 6.2831853f);
    Quat steer = glm::angleAxis(-c.steerAngle / kDegrees, Vec3(0, 1, 0));
    Quat spin = glm::angleAxis(w->spinAngle, Vec3(1, 0, 0));
    vt.setPosition(c.wheelCenter());
    vt.setRotation(bodyRot * steer * spin * w->visualRest);
  }
}

}  // namespace bay
