/*
 * Splits the edge arrow's question in two: the ground bearing and the ellipse give its direction
 * and place, while the camera's projection alone decides whether it's needed.
 */
#include "modes/shared/edge_arrow_placement.h"

#include <cmath>

#include "platform/object.h"
#include "platform/render.h"
#include "platform/transform.h"

namespace bay {

float groundBearing(Vec3 from, Vec3 forward, Vec3 right, Vec3 target) {
  const Vec2 d(target.x - from.x, target.z - from.z);
  const Vec2 f(forward.x, forward.z), r(right.x, right.z);
  // The rightward part comes first, so a target 5 m ahead and 5 m right gives 45 degrees.
  return glm::degrees(std::atan2(glm::dot(d, r), glm::dot(d, f)));
}

Vec2 edgePoint(float bearing, Vec2 screen, Vec2 inset) {
  const float a = glm::radians(bearing);
  const Vec2 dir(std::sin(a), std::cos(a));
  // At least one pixel each way, so an inset over half the screen can't cause a division by zero.
  const Vec2 radii = glm::max(0.5f * screen - inset, Vec2(1.0f));
  const Vec2 q = dir / radii;
  return 0.5f * screen + dir / std::sqrt(glm::dot(q, q));
}

EdgeArrowPlacement placeEdgeArrow(const Camera& camera, Vec3 from, Vec3 target, Vec2 screen, Vec2 inset) {
  const Transform& t = camera.transform();
  EdgeArrowPlacement p;
  p.bearing = groundBearing(from, t.forward(), t.right(), target);
  const Vec3 s = camera.worldToScreenPoint(target, screen);
  // The depth test comes too, as a point behind the camera can still project within the screen's
  // bounds.
  const bool inside = s.z > camera.nearClip && s.x >= 0.0f && s.x <= screen.x && s.y >= 0.0f && s.y <= screen.y;
  p.offScreen = !inside;
  p.at = edgePoint(p.bearing, screen, inset);
  return p;
}

}  // namespace bay
