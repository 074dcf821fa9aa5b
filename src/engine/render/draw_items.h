// What the frame's gathering hands to the mesh passes: each visible mesh part as an item with
// the surface it is drawn with, and the instanced batches the items are sorted into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/gpu/gpu_mesh.h"
#include "engine/render/texture/texture_store.h"

namespace bay {

struct MeshAsset;

// How a part's pixels are shaded, apart from its instance's colours.
struct Surface {
  TextureId texture;
  Vec2 tiling;
  bool worldUv, receive, glossy;
};

struct DrawItem {
  std::uint64_t key;  // its surface
  float distance;
  const MeshAsset* mesh;
  std::uint32_t submesh;
  TextureId texture;
  Vec2 tiling;
  bool worldUv;
  bool receiveShadows;
  float reach;  // distance to the far side of its bounds
  Instance instance;
};

// Items that share a surface, a mesh and a part: one instanced draw.
struct DrawBatch {
  const DrawItem* first;
  std::size_t count;
  std::size_t offset;  // bytes into the instance buffer
  float reach;         // nearest far side among its instances
};

// The frame's items, kept from frame to frame to reuse their memory.
struct FrameItems {
  std::vector<DrawItem> opaque, decals, transparent;
  std::vector<Surface> surfaces;

  void clear();
  // The index of this surface in `surfaces`, added when it is new.
  std::uint32_t surfaceId(TextureId texture, Vec2 tiling, bool worldUv, bool receive, bool glossy);
};

struct FrameBatches {
  std::vector<DrawBatch> opaque, decals, transparent;
};

}  // namespace bay
