#include "driving/car_camera.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/object.h"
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

}  // namespace bay
