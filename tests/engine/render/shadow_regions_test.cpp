// The moving casters' regions of the shadow map: near ones joined, far ones apart, every texel
// asked for covered.
#include <gtest/gtest.h>

#include "engine/render/shadow_regions.h"

namespace bay::test {
namespace {

// True only when a single region holds the whole of r. A rectangle split between two regions
// counts as not covered, even if together they hold every texel of it.
bool covers(const std::vector<TexelRect>& regions, const TexelRect& r) {
  for (const TexelRect& g : regions)
    if (g.x0 <= r.x0 && g.y0 <= r.y0 && g.x1 >= r.x1 && g.y1 >= r.y1) return true;
  return false;
}

TEST(ShadowRegions, JoinsWhatOverlapsOrLiesCloseAndKeepsFarOnesApart) {
  struct Case {
    const char* what;
    std::vector<TexelRect> rects;
    std::size_t regions;
  };
  const Case cases[] = {
      {"nothing", {}, 0},
      {"empty ones are dropped", {{5, 5, 5, 9}, {0, 0, 0, 0}}, 0},
      {"a car's old and new place", {{100, 100, 140, 130}, {104, 100, 144, 130}}, 1},
      {"two cars across the map", {{100, 100, 140, 130}, {1800, 1700, 1840, 1730}}, 2},
      {"side by side, a few texels apart", {{100, 100, 140, 140}, {150, 100, 190, 140}}, 1},
      // The first two joined reach the third, which neither reached alone.
      {"a chain", {{0, 0, 200, 40}, {0, 200, 40, 400}, {30, 30, 60, 210}}, 1},
      {"thirty cars in a row along a road, one car length apart",
       [] {
         // Each car is 30 texels wide with a 30 texel gap after it. The last one spans x 1740 to
         // 1770, so the single region expected here is 1770 by 16 texels.
         std::vector<TexelRect> row;
         for (int i = 0; i < 30; ++i) row.push_back({i * 60, 1000, i * 60 + 30, 1016});
         return row;
       }(),
       1},
  };
  for (const Case& c : cases) {
    const std::vector<TexelRect> regions = joinRegions(c.rects, 96 * 96);
    EXPECT_EQ(regions.size(), c.regions) << c.what;
    for (const TexelRect& r : c.rects) {
      // Empty rectangles have no texels, so no region has to hold them.
      if (!r.empty()) {
        EXPECT_TRUE(covers(regions, r)) << c.what;
      }
    }
    // Starting j at i + 1 looks at each pair once and keeps a region from being compared with
    // itself, which would count as an overlap.
    for (std::size_t i = 0; i < regions.size(); ++i)
      for (std::size_t j = i + 1; j < regions.size(); ++j)
        EXPECT_FALSE(regions[i].overlaps(regions[j])) << c.what << ": no texel drawn twice";
  }
}

}  // namespace
}  // namespace bay::test
