/*
 * Sweeps a sphere from the look point and remembers the distance reached between frames, so an
 * obstacle shortens it at once and a clear way lengthens it gradually.
 */
#include "driving/camera_clearance.h"

#include <algorithm>

#include "platform/physics.h"

namespace bay {

Vec3 CameraClearance::place(Physics& physics, const Object* car, Vec3 lookPoint, Vec3 wanted, float dt) {
  const Vec3 line = wanted - lookPoint;
  const float length = glm::length(line);
  if (!(length > kNearest)) {
    reach_ = length;
    return wanted;
  }
  const Vec3 dir = line / length;
  QueryFilter filter;
  filter.ignore = car;
  filter.layers = layerBit(PhysicsLayer::Default);
  float free = length;
  if (RaycastHit hit; physics.sphereCast(lookPoint, kRadius, dir, length, &hit, filter))
    free = std::max(hit.distance, kNearest);
  // In at once, out eased; never farther than the wall allows.
  float reach = std::min(reach_, length);
  // At reach 2, free 4 and dt 0.02 the ease adds 2 * 0.05 = 0.1, under the cap of 0.16.
  if (free < reach)
    reach = free;
  else
    reach += std::min((free - reach) * std::clamp(kEaseOutRate * dt, 0.0f, 1.0f), kMaxOutSpeed * dt);
  reach_ = std::min(reach, free);
  return lookPoint + dir * reach_;
}

}  // namespace bay
