/*
 * Places the camera once a frame, after the frame's other updates, by handing its transform to one
 * of several interchangeable modes. The controller settles the mode index, works out which
 * transform to follow and an offset from it, then calls the active mode, which writes the camera's
 * position and rotation. While that happens the followed body's object is moved to its drawn pose,
 * and put back when the late-frame call returns. Switching modes only changes an index; the
 * handover itself waits for the next late frame.
 */
#include "platform/vehicle_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace bay {

namespace {

constexpr float kDegrees = 57.29578f;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The body whose object is `o` or above it.
Rigidbody* bodyAbove(Object* o) {
  for (; o; o = o->parent())
    if (auto* b = o->getComponent<Rigidbody>()) return b;
  return nullptr;
}

// While it lives, a body's object stands where it is drawn this frame (between physics steps),
// so the camera follows what the player sees.
class DrawnPose {
public:
  // Keeping a null `body_` for a kinematic or non-interpolated body turns both constructor and
  // destructor into no-ops.
  explicit DrawnPose(Rigidbody* body) : body_(body && body->interpolate && !body->isKinematic ? body : nullptr) {
    if (!body_) return;
    Transform& t = body_->transform();
    // The local pose is saved because the destructor must put back exactly these values, not ones
    // recomputed through the parent.
    position_ = t.localPosition();
    rotation_ = t.localRotation();
    Vec3 p = body_->renderPosition();
    Quat q = body_->renderRotation();
    t.setPosition(p);
    t.setRotation(q);
  }
  ~DrawnPose() {
    if (!body_) return;
    body_->transform().setLocalPosition(position_);
    body_->transform().setLocalRotation(rotation_);
  }
  DrawnPose(const DrawnPose&) = delete;
  DrawnPose& operator=(const DrawnPose&) = delete;

private:
  Rigidbody* body_;
  Vec3 position_{0.0f};
  Quat rotation_{1, 0, 0, 0};
};

}  // namespace

Quat lookRotation(Vec3 direction, Vec3 up) {
  if (glm::length(direction) < 1e-6f) return Quat(1, 0, 0, 0);
  Vec3 f = glm::normalize(direction);
  // An `up` within about 0.8 degrees of the view line gives no usable sideways axis, so another is
  // taken. Looking straight down with +Y up, the dot product is -1 and f.z is 0, so +Z becomes up.
  if (std::fabs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = std::fabs(f.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
  // glm looks along -Z; our forward is +Z.
  return glm::quatLookAt(-f, up);
}

float headingOf(Quat rotation) {
  Vec3 f = rotation * Vec3(0, 0, 1);
  // Degrees from +Z towards +X: a forward of (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
  return std::atan2(f.x, f.z) * kDegrees;
}

float CameraMode::frameTime() const { return controller_ ? controller_->time().frameTime() : 0.0f; }

// --- The kit's modes ----------------------------------------------------------------------

void CameraAttachTo::update(Transform& camera, Transform* target, Vec3) {
  Transform* at = attachPoint ? &attachPoint->transform() : target;
  if (!at) return;
  camera.setPosition(at->position());
  camera.setRotation(at->rotation());
}

void CameraSmoothFollow::setViewConfig(const VehicleViewConfig& config) {
  distance = config.viewDistance;
  height = config.viewHeight;
  rotationDamping = config.viewDamping;
}

void CameraSmoothFollow::reset(Transform& camera, Transform* target, Vec3 offset) {
  if (!target) return;
  const Vec3 followed = target->position() + offset;
  const float heading = headingOf(target->rotation());
  Vec3 at = followed - headingRotation(heading) * Vec3(0, 0, 1) * distance;
  at.y = followed.y + height;
  camera.setPosition(at);
  lookPoint = followed + Vec3(0, height * viewHeightRatio, 0);
  camera.setRotation(lookRotation(lookPoint - at));
}

void CameraSmoothFollow::update(Transform& camera, Transform* target, Vec3 offset) {
  if (!target) return;
  const Vec3 followed = target->position() + offset;
  follow(camera, followed, followed.y + height, headingOf(target->rotation()), frameTime());
}

void CameraSmoothFollow::follow(Transform& camera, Vec3 followed, float wantedHeight, float targetHeading, float dt) {
  // The camera's own rotation is the only memory of the last heading, so anything else that turns
  // the camera shifts where the swing starts.
  const float heading = lerpAngle(headingOf(camera.rotation()), targetHeading, rotationDamping * dt);
  // Closes a share of the height gap: damping 2 over 0.02 s covers 4% of it. The clamp stops a
  // long frame from overshooting.
  const float y = camera.position().y + (wantedHeight - camera.position().y) * clamp01(heightDamping * dt);
  // Only heading and height lag; the horizontal distance is exact every frame.
  Vec3 at = followed - headingRotation(heading) * Vec3(0, 0, 1) * distance;
  at.y = y;
  camera.setPosition(at);
  lookPoint = followed + Vec3(0, height * viewHeightRatio, 0);
  camera.setRotation(lookRotation(lookPoint - at));
}

// --- The controller -----------------------------------------------------------------------

VehicleCameraController::VehicleCameraController() {
  addMode(std::make_unique<CameraAttachTo>());
  addMode(std::make_unique<CameraSmoothFollow>());
}

VehicleCameraController::~VehicleCameraController() = default;

CameraMode& VehicleCameraController::addMode(std::unique_ptr<CameraMode> m) {
  // Set before `initialize`, so a mode can already reach its controller there.
  m->controller_ = this;
  modes_.push_back(std::move(m));
  // Modes added before `onStart` are initialized there instead.
  if (initialized_) modes_.back()->initialize(transform());
  return *modes_.back();
}

void VehicleCameraController::nextCameraMode() {
  if (!isActiveAndEnabled() || modes_.empty()) return;
  // Clamped first because `mode` may hold an out-of-range value: with two modes, 5 becomes 1, then
  // wraps to 0.
  mode = (std::clamp(mode, 0, int(modes_.size()) - 1) + 1) % int(modes_.size());
}

void VehicleCameraController::resetCamera() {
  if (active_ >= 0) modes_[std::size_t(active_)]->reset(transform(), followed(), offset());
}

void VehicleCameraController::onStart() {
  for (auto& m : modes_) m->initialize(transform());
  initialized_ = true;
}

void VehicleCameraController::onFrame() {
  if (input().keyDown(changeCameraKey)) nextCameraMode();
}

Transform* VehicleCameraController::followed() const {
  if (!target) return nullptr;
  if (auto* config = target->getComponent<VehicleViewConfig>(); config && config->lookAtPoint)
    return &config->lookAtPoint->transform();
  return &target->transform();
}

Vec3 VehicleCameraController::offset() const {
  if (!followCenterOfMass || !target) return Vec3(0.0f);
  Rigidbody* body = target->getComponent<Rigidbody>();
  // The centre of mass is in the body's own axes, so it is rotated into world axes before modes
  // add it to a position.
  return body ? target->transform().rotation() * body->centerOfMass : Vec3(0.0f);
}

void VehicleCameraController::onLateFrame() {
  if (modes_.empty()) return;
  mode = std::clamp(mode, 0, int(modes_.size()) - 1);
  // Must precede `followed()` and `offset()` and outlive `update`, so that they all read the drawn
  // pose.
  DrawnPose drawn(bodyAbove(target));
  Transform& camera = transform();
  const bool newTarget = target != taken_;
  if (newTarget) {
    taken_ = target;
    if (target)
      if (auto* config = target->getComponent<VehicleViewConfig>())
        for (auto& m : modes_) m->setViewConfig(*config);
  }
  Transform* t = followed();
  const Vec3 off = offset();
  if (mode != active_) {
    if (active_ >= 0) modes_[std::size_t(active_)]->onDisable(camera, t, off);
    active_ = mode;
    modes_[std::size_t(active_)]->onEnable(camera, t, off);
    // This reset also serves a target that changed in the same frame, hence the `else` below.
    modes_[std::size_t(active_)]->reset(camera, t, off);
  } else if (newTarget) {
    modes_[std::size_t(active_)]->reset(camera, t, off);
  }
  modes_[std::size_t(active_)]->update(camera, t, off);
}

}  // namespace bay
