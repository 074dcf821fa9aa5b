// One mesh renderer's part as the lit and depth programs read it per instance.
#pragma once

#include "engine/render/gpu/gpu_mesh.h"
#include "platform/render.h"

namespace bay {

// The world transform as three affine rows, the material's colour, and its emission with the
// smoothness in w.
inline Instance instanceOf(const Mat4& m, const Material& mat) {
  Instance in;
  in.row0 = Vec4(m[0][0], m[1][0], m[2][0], m[3][0]);
  in.row1 = Vec4(m[0][1], m[1][1], m[2][1], m[3][1]);
  in.row2 = Vec4(m[0][2], m[1][2], m[2][2], m[3][2]);
  in.color = mat.color();
  in.emission = Vec4(Vec3(mat.color(Material::kEmission)), mat.smoothness());
  return in;
}

}  // namespace bay
