// The game's side of the vehicle kit's camera: the chase camera as the controller's third mode,
// a second look-at point on the car for it, and an advertising report on every camera change.
#pragma once

#include "driving/camera_clearance.h"
#include "driving/chase_camera.h"
#include "driving/occluder_fade.h"
#include "platform/component.h"
#include "platform/registry.h"
#include "platform/vehicle_camera.h"

namespace bay {

// On a car: the kit's view configuration plus the point the chase camera follows, and the chase
// camera's own distance and height, so it is a view of its own beside the kit's follow view.
class CarViewConfig : public VehicleViewConfig {
public:
  Object* lookAtPoint2 = nullptr;
  float chaseDistance = 0.0f;  // metres behind; 0: the view distance
  float chaseHeight = 0.0f;    // metres above; 0: the view height

  static void describe(Describe<CarViewConfig>& d) {
    VehicleViewConfig::describe(d);
    d.field("lookAtPoint2", &CarViewConfig::lookAtPoint2)
        .field("chaseDistance", &CarViewConfig::chaseDistance)
        .field("chaseHeight", &CarViewConfig::chaseHeight);
  }
  // A negative distance or height is an error in the car's data: logged, and read as 0.
  void onCreated() override;
};

class CarCamera : public VehicleCameraController {
public:
  CarCamera();

  static void describe(Describe<CarCamera>& d) { VehicleCameraController::describe(d); }

  ChaseCamera& chase() const { return static_cast<ChaseCamera&>(*modes()[2]); }
  // Reports the change to the advertising service, then moves on as the kit does.
  void nextCameraMode() override;
  // Moves the camera as the kit does, then keeps the follow views' line to the car clear
  // (always: there is no switch for it) and fades what still stands in the way.
  void onLateFrame() override;

  const CameraClearance& clearance() const { return clearance_; }
  const OccluderFade& fade() const { return fade_; }

private:
  void keepClear(const CameraSmoothFollow& follow);
  CameraClearance clearance_;
  OccluderFade fade_;
  int clearedMode_ = -1;  // the mode the clearance last worked for
  bool pulled_ = false;   // the camera stands in front of where its view put it
  Vec3 wanted_{0.0f};     // where the view put it
  Vec3 placed_{0.0f};     // where the clearance put it
};

}  // namespace bay
