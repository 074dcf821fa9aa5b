// The parts of the shadow map drawn again each frame for what moves: one rectangle per moving
// caster (its old and new places), nearby ones joined, so cars spread over the map cost their own
// few texels and not one rectangle spanning them all.
#pragma once

#include <vector>

#include "engine/render/shadow_map.h"

namespace bay {

// Joins rectangles that overlap, or lie so close that one rectangle around both costs less than
// two apart (`regionCost`: the texels a region's own clear and draw calls are worth), until no
// two are left to join. Every texel of `rects` is in one of the results.
std::vector<TexelRect> joinRegions(std::vector<TexelRect> rects, long regionCost);

long texelArea(const TexelRect& r);

}  // namespace bay
