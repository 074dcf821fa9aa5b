// A mesh in GPU buffers, with a vertex array that also reads per-instance attributes.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/render/gpu/gl.h"
#include "platform/mesh.h"

namespace bay {

// One instance of a lit mesh: world transform as three affine rows, colour, and emission with
// smoothness in w.
struct Instance {
  Vec4 row0, row1, row2;
  Vec4 color;
  Vec4 emission;
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0, spreadVbo = 0;
  ~GpuMesh();
  static std::shared_ptr<GpuMesh> upload(const MeshData& mesh);
  // Points the instance attributes at `buffer` from `byteOffset` (the vertex array must be bound).
  static void bindInstances(GLuint buffer, std::size_t byteOffset);
};

}  // namespace bay
