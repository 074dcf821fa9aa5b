/*
 * Converts between Euler angles in degrees and quaternions, and blends angles along the shorter
 * way round.
 */
#include "platform/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace bay {

namespace {
float wrap360(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Adding 360 to a tiny negative angle can round to 360 itself, so values this close to a full
  // turn become 0.
  if (r >= 359.9995f) r = 0.0f;
  return r;
}
}  // namespace

Quat quatFromEuler(Vec3 deg) {
  Vec3 r = glm::radians(deg);
  return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) * glm::angleAxis(r.z, Vec3(0, 0, 1));
}

Vec3 eulerFromQuat(Quat q) {
  // Inverse of R = Ry * Rx * Rz.
  Mat4 m = glm::mat4_cast(glm::normalize(q));
  float sx = -m[2][1];  // row 1, column 2
  sx = glm::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: put all of the turn into the heading
    // At x = 90 only y - z can be recovered, so y = 50, z = 20 comes back as y = 30, z = 0.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat headingRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)); }

float lerpAngle(float from, float to, float t) {
  float d = std::fmod(to - from, 360.0f);
  // From 350 to 10 the difference is -340, which becomes +20; halfway gives 360, as the result
  // isn't wrapped.
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return from + d * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace bay
