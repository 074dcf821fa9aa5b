// The chase camera: behind the car at a set distance and height, turning after the way the car
// travels (so it swings round in front when the car reverses) or after its facing, rising and
// falling with it, looking at a point above it. The third mode of the car's camera.
#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/vehicle_camera.h"

namespace bay {

class ChaseCamera : public CameraSmoothFollow {
public:
  ChaseCamera() { height = 5.0f; }

  bool followVelocity = true;    // head the way the car travels (true) or the way it faces
  float velocityDamping = 5.0f;  // per second, of the smoothed travel
  Object* target2 = nullptr;     // followed and looked at instead of the car when set

  Vec3 m_smoothLastPos{0.0f};
  Vec3 m_smoothVelocity{0.0f};
  float m_smoothTargetAngle = 0.0f;  // degrees, the heading the camera turns towards

  void setViewConfig(const VehicleViewConfig& config) override;
  void reset(Transform& camera, Transform* target, Vec3 offset) override;
  void update(Transform& camera, Transform* target, Vec3 offset) override;
};

}  // namespace bay
