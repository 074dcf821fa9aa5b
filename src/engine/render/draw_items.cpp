/*
 * Collects the frame's surfaces into a list without duplicates, so that draw items can name a
 * surface by its index.
 */
#include "engine/render/draw_items.h"

namespace bay {

void FrameItems::clear() {
  opaque.clear();
  decals.clear();
  transparent.clear();
  surfaces.clear();
}

std::uint32_t FrameItems::surfaceId(TextureId texture, Vec2 tiling, bool worldUv, bool receive, bool glossy) {
  // A linear search with exact comparison; an index stays valid until clear() empties the list.
  for (std::size_t i = 0; i < surfaces.size(); ++i) {
    const Surface& s = surfaces[i];
    if (s.texture == texture && s.tiling == tiling && s.worldUv == worldUv && s.receive == receive &&
        s.glossy == glossy)
      return std::uint32_t(i);
  }
  surfaces.push_back({texture, tiling, worldUv, receive, glossy});
  return std::uint32_t(surfaces.size() - 1);
}

}  // namespace bay
