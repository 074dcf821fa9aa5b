// The vehicle kit's camera: a controller on the camera's object that follows a car through one
// of a list of camera modes, switched with a key or the NextCameraMode operation. The kit's
// modes are 0 attach-to (sits at a point on the car) and 1 smooth follow (behind and above); a
// game adds its own with addMode(). The controller moves the object it is on, in the late frame.
#pragma once

#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/input.h"
#include "platform/key_field.h"
#include "platform/math.h"
#include "platform/registry.h"
#include "platform/transform.h"

namespace bay {

class VehicleCameraController;

// On a car: how cameras look at it.
class VehicleViewConfig : public Component {
public:
  Object* lookAtPoint = nullptr;  // followed instead of the car when set
  Object* driverView = nullptr;   // where the attach-to mode puts the camera (the car itself when none)
  float viewDistance = 10.0f;     // metres behind
  float viewHeight = 3.5f;        // metres above
  float viewDamping = 3.0f;       // per second, how fast the camera turns after the car

  template <class T>
  static void describe(Describe<T>& d) {
    d.field("lookAtPoint", inherited<T>(&VehicleViewConfig::lookAtPoint))
        .field("driverView", inherited<T>(&VehicleViewConfig::driverView))
        .field("viewDistance", inherited<T>(&VehicleViewConfig::viewDistance))
        .field("viewHeight", inherited<T>(&VehicleViewConfig::viewHeight))
        .field("viewDamping", inherited<T>(&VehicleViewConfig::viewDamping));
  }
};

// One way of placing the camera. The controller calls, with the camera's transform, the
// followed transform (null: nothing to follow) and the offset of the car's centre of mass:
// setViewConfig when it takes a car that has a view configuration; initialize once; onEnable,
// then reset, when the mode becomes active (reset also when the target changes and on the
// controller's ResetCamera); update once a frame while active; onDisable when it stops.
class CameraMode {
public:
  virtual ~CameraMode() = default;
  virtual void setViewConfig(const VehicleViewConfig&) {}
  virtual void initialize(Transform& /*camera*/) {}
  virtual void onEnable(Transform& /*camera*/, Transform* /*target*/, Vec3 /*offset*/) {}
  virtual void reset(Transform& /*camera*/, Transform* /*target*/, Vec3 /*offset*/) {}
  virtual void update(Transform& /*camera*/, Transform* /*target*/, Vec3 /*offset*/) {}
  virtual void onDisable(Transform& /*camera*/, Transform* /*target*/, Vec3 /*offset*/) {}

  // The controller running it (its time, input and scene), once added.
  VehicleCameraController* controller() const { return controller_; }
  // This frame's time in seconds.
  float frameTime() const;

private:
  friend class VehicleCameraController;
  VehicleCameraController* controller_ = nullptr;
};

// Rotation that looks along `direction` (+Z forward) with +Y as near up as it can be.
Quat lookRotation(Vec3 direction, Vec3 up = Vec3(0, 1, 0));
// Heading of a rotation in degrees (its forward turned about the vertical, 0 = +Z, towards +X positive).
float headingOf(Quat rotation);

// Sits at a point on the car and looks where it looks: the view configuration's driverView,
// or the followed transform.
class CameraAttachTo : public CameraMode {
public:
  Object* attachPoint = nullptr;
  void setViewConfig(const VehicleViewConfig& config) override { attachPoint = config.driverView; }
  void reset(Transform& camera, Transform* target, Vec3 offset) override { update(camera, target, offset); }
  void update(Transform& camera, Transform* target, Vec3 offset) override;
};

// Behind and above the followed point, turning after the car's heading and rising after its
// height with damping, looking at a point above it.
class CameraSmoothFollow : public CameraMode {
public:
  float distance = 10.0f;
  float height = 3.5f;
  float viewHeightRatio = 0.5f;  // looks at the followed point raised by height x this
  float heightDamping = 2.0f;    // per second
  float rotationDamping = 3.0f;  // per second
  Vec3 lookPoint{0.0f};          // where it looked at its last placing

  void setViewConfig(const VehicleViewConfig& config) override;
  void reset(Transform& camera, Transform* target, Vec3 offset) override;
  void update(Transform& camera, Transform* target, Vec3 offset) override;

protected:
  // One frame's move: turns the camera's heading towards `heading` and its height towards
  // `wantedHeight` with the dampings, puts it `distance` behind `followed` and looks at the
  // point above it (kept as lookPoint). A follow mode of the game's may aim elsewhere and reuse it.
  void follow(Transform& camera, Vec3 followed, float wantedHeight, float heading, float dt);
};

class VehicleCameraController : public Component {
public:
  Object* target = nullptr;        // the car followed
  int mode = 1;                    // index into modes()
  bool followCenterOfMass = true;  // follow the car's centre of mass, not its origin
  Key changeCameraKey = Key::C;    // NextCameraMode when it goes down

  VehicleCameraController();
  ~VehicleCameraController() override;

  template <class T>
  static void describe(Describe<T>& d) {
    d.field("target", inherited<T>(&VehicleCameraController::target))
        .field("mode", inherited<T>(&VehicleCameraController::mode))
        .field("followCenterOfMass", inherited<T>(&VehicleCameraController::followCenterOfMass))
        .field("changeCameraKey", inherited<T>(&VehicleCameraController::changeCameraKey))
        .op("NextCameraMode", inherited<T>(&VehicleCameraController::nextCameraMode))
        .op("ResetCamera", inherited<T>(&VehicleCameraController::resetCamera));
  }

  const std::vector<std::unique_ptr<CameraMode>>& modes() const { return modes_; }
  // Appends a mode; the controller owns it. Returns it.
  CameraMode& addMode(std::unique_ptr<CameraMode> mode);
  CameraAttachTo& attachTo() const { return static_cast<CameraAttachTo&>(*modes_[0]); }
  CameraSmoothFollow& smoothFollow() const { return static_cast<CameraSmoothFollow&>(*modes_[1]); }
  // The mode running now (-1 before the first late frame).
  int activeMode() const { return active_; }

  // The next mode, wrapping round; only while the controller is enabled. The switch happens at
  // the controller's next update.
  virtual void nextCameraMode();
  // Resets the active mode (snaps it to the car).
  virtual void resetCamera();

  void onStart() override;
  void onFrame() override;      // the change-camera key
  void onLateFrame() override;  // switches modes and moves the camera

private:
  // What the modes are handed this frame.
  Transform* followed() const;
  Vec3 offset() const;
  std::vector<std::unique_ptr<CameraMode>> modes_;
  int active_ = -1;
  Object* taken_ = nullptr;  // the target the modes were last set up for
  bool initialized_ = false;
};

}  // namespace bay
