// The six planes of a view volume, for culling bounding spheres.
#pragma once

#include "platform/math.h"

namespace bay {

struct Frustum {
  Vec4 planes[6];  // inside where dot(xyz, p) + w >= 0

  // Planes of a view-projection matrix (OpenGL clip space).
  static Frustum fromMatrix(const Mat4& m) {
    Frustum f;
    Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    for (Vec4& p : f.planes) p /= glm::length(Vec3(p));
    return f;
  }
  bool intersects(Vec3 center, float radius) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
    return true;
  }
};

}  // namespace bay
