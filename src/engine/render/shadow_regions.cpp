#include "engine/render/shadow_regions.h"

namespace bay {

long texelArea(const TexelRect& r) { return r.empty() ? 0 : long(r.x1 - r.x0) * long(r.y1 - r.y0); }

std::vector<TexelRect> joinRegions(std::vector<TexelRect> rects, long regionCost) {
  std::erase_if(rects, [](const TexelRect& r) { return r.empty(); });
  // A join can bring a third within reach, so go round again until a round joins nothing.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size();) {
        const TexelRect both = rects[i].united(rects[j]);
        if (rects[i].overlaps(rects[j]) || texelArea(both) <= texelArea(rects[i]) + texelArea(rects[j]) + regionCost) {
          rects[i] = both;
          rects[j] = rects.back();
          rects.pop_back();
          joined = true;
        } else {
          ++j;
        }
      }
  }
  return rects;
}

}  // namespace bay
