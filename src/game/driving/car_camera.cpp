#include "driving/car_camera.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/services.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "publisher/ad_show.h"

namespace bay {

void CarViewConfig::onCreated() {
  for (auto [field, value] : {std::pair{"chaseDistance", &chaseDistance}, std::pair{"chaseHeight", &chaseHeight}})
    if (*value < 0.0f) {
      log().error("CarViewConfig on " + object().name() + ": " + field + " must be 0 or more, got " +
                  std::to_string(*value) + "; using the view's own");
      *value = 0.0f;
    }
}

CarCamera::CarCamera() { addMode(std::make_unique<ChaseCamera>()); }

void CarCamera::nextCameraMode() {
  AdShow::AdOther();
  VehicleCameraController::nextCameraMode();
}

void CarCamera::onLateFrame() {
  Transform& camera = transform();
  // The views smooth their height from where they left the camera, not from the pulled-in place.
  if (pulled_ && camera.position() == placed_) camera.setPosition(wanted_);
  pulled_ = false;
  VehicleCameraController::onLateFrame();
  auto* follow =
      activeMode() > 0 ? dynamic_cast<CameraSmoothFollow*>(modes()[std::size_t(activeMode())].get()) : nullptr;
  if (!follow || !target) {
    clearedMode_ = -1;
    fade_.clear();
    return;
  }
  if (services().physics) keepClear(*follow);
  const Vec3 followed = follow->lookPoint - Vec3(0.0f, follow->height * follow->viewHeightRatio, 0.0f);
  fade_.update(scene(), target, camera.position(), followed, time().frameTime());
}

void CarCamera::keepClear(const CameraSmoothFollow& follow) {
  Transform& camera = transform();
  if (clearedMode_ != activeMode()) clearance_.reset();
  clearedMode_ = activeMode();
  wanted_ = camera.position();
  placed_ = clearance_.place(physics(), target, follow.lookPoint, wanted_, time().frameTime());
  if (placed_ == wanted_) return;
  camera.setPosition(placed_);
  pulled_ = true;
  // Close in, the point above the car would leave it at the screen's foot: the nearer the camera
  // comes, the lower it looks, down to the followed point itself. Only the pitch changes, so the
  // view's heading (which it reads back from the camera) stays.
  const Vec3 look = follow.lookPoint;
  const float in = 1.0f - glm::distance(placed_, look) / glm::distance(wanted_, look);
  const Vec3 aim = look - Vec3(0.0f, follow.height * follow.viewHeightRatio * in, 0.0f);
  camera.setRotation(lookRotation(aim - placed_));
}

}  // namespace bay
