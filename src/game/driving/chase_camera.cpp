/*
 * Smooths the followed point's ground velocity into a heading and hands it to the base class's
 * follow step. Each update measures travel from the last position, so reset() seeds that position,
 * along with a forward velocity and heading, to keep a jump from being read as speed.
 */
#include "driving/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "driving/car_camera.h"
#include "platform/transform.h"

namespace bay {

namespace {
constexpr float kDegrees = 57.29578f;
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void ChaseCamera::setViewConfig(const VehicleViewConfig& config) {
  CameraSmoothFollow::setViewConfig(config);
  auto* car = dynamic_cast<const CarViewConfig*>(&config);
  target2 = car ? car->lookAtPoint2 : nullptr;
  if (!car) return;
  if (car->chaseDistance > 0.0f) distance = car->chaseDistance;
  if (car->chaseHeight > 0.0f) height = car->chaseHeight;
}

void ChaseCamera::reset(Transform&, Transform* target, Vec3 offset) {
  if (!target) return;
  m_smoothLastPos = target->position() + offset;
  m_smoothVelocity = target->forward() * 2.0f;
  m_smoothTargetAngle = headingOf(target->rotation());
}

void ChaseCamera::update(Transform& camera, Transform* target, Vec3 offset) {
  if (target2) target = &target2->transform();
  if (!target) return;
  const float dt = frameTime();
  const Vec3 followed = target->position() + offset;
  if (dt > 0.0f) {
    Vec3 v = (followed - m_smoothLastPos) / dt;
    v.y = 0.0f;
    // At 1 m/s or less the last heading holds, so small jitters don't swing the camera.
    if (glm::length(v) > 1.0f) {
      // At dt 0.02 this closes a tenth of the gap. Smoothing the vector, not the angle, avoids a
      // jump where headings wrap at 180 degrees.
      m_smoothVelocity += (v - m_smoothVelocity) * clamp01(velocityDamping * dt);
      m_smoothTargetAngle = std::atan2(m_smoothVelocity.x, m_smoothVelocity.z) * kDegrees;
    }
  }
  m_smoothLastPos = followed;
  if (!followVelocity) m_smoothTargetAngle = headingOf(target->rotation());

  follow(camera, followed, target->position().y + offset.y + height, m_smoothTargetAngle, dt);
}

}  // namespace bay
