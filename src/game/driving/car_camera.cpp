#include "driving/car_camera.h"

#include <memory>

#include "services/ad_show.h"

namespace bay {

CarCamera::CarCamera() { addMode(std::make_unique<CameraSmoothFollow2>()); }

void CarCamera::nextCameraMode() {
  AdShow::AdOther();
  VehicleCameraController::nextCameraMode();
}

}  // namespace bay
