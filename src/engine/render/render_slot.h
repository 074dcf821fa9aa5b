// What the renderer keeps per mesh renderer between frames.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/mesh/mesh_catalog.h"

namespace bay {

struct RenderSlot {
  std::uint32_t meshVersion = ~0u;
  std::shared_ptr<MeshAsset> mesh;
  Vec3 unitScale{1.0f};
  bool scaled = false;
  Mat4 lastWorld{0.0f};  // to see what moved since the last frame
  bool seen = false;
  std::uint64_t movedFrame = 0;  // the last frame it moved in
  bool lowDetail = false;        // drawn with its low-detail version (kept for the hysteresis)
};

}  // namespace bay
