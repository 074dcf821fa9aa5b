// The canvas's rounded shapes drawn from cached coverage tiles look as their exact edge says,
// and the tiles pack into their pages without overlapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/render/canvas2d.h"
#include "engine/render/canvas_atlas.h"
#include "support/render_probe.h"

namespace bay::test {
namespace {

// A stroke of 0 means a filled shape, any other value an outline of that width lying inside the
// rectangle's edge. The radius may be larger than the rectangle allows.
struct Shape {
  Rect r;
  float radius, stroke;
};

// Round shapes of every kind the controls use: at whole and fractional pixels, capsules, circles,
// rings, square outlines, a radius too big for its rectangle, an outline wider than half of it.
const Shape kShapes[] = {
    {{10, 30, 60, 30}, 8, 0},     {{90.3f, 30.6f, 50, 24}, 12, 0},
    {{160, 30, 40, 40}, 20, 0},   {{220.5f, 30.5f, 33, 33}, 16.5f, 0},
    {{270, 30, 60, 40}, 10, 3},   {{350, 30, 40, 40}, 20, 4},
    {{410, 30, 50, 36}, 0, 0},    {{10, 110, 100, 60}, 0, 2},
    {{130, 110, 20, 100}, 30, 0}, {{170, 110, 120, 120}, 60, 0},
    {{310, 110, 30, 30}, 5, 20},  {{360.25f, 110.75f, 70, 50}, 14, 2.5f},
};

// The exact coverage of the pixel whose centre is `p`: a one-pixel ramp across the edge.
float exactCoverage(const Shape& s, Vec2 p) {
  // An arc cannot exceed half the shorter side: the 20 by 100 shape with radius 30 gets 10 and
  // becomes a capsule.
  const float radius = std::min(s.radius, std::min(s.r.w, s.r.h) / 2);
  const Vec2 half(s.r.w / 2, s.r.h / 2);
  const Vec2 q = glm::abs(p - s.r.center()) - (half - Vec2(radius));
  // The signed distance to the edge, negative inside. For the first shape, the pixel centre (67.5,
  // 57.5) gives q = (5.5, 5.5), so d = 7.78 - 8 = -0.22 and the coverage is 0.72.
  const float d = glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  float a = std::clamp(0.5f - d, 0.0f, 1.0f);
  // A second ramp cuts out the inside, one stroke width in from the edge: with a stroke of 3 it
  // gives 1 at d = -2, 0.5 at -3 and 0 at -4.
  if (s.stroke > 0) a *= std::clamp(0.5f + d + s.stroke, 0.0f, 1.0f);
  return a;
}

constexpr int kSteps = 16;

class ShapePainter : public Component {
public:
  // Static because the scene creates the component from its JSON, which leaves the test no
  // constructor to pass the canvas through. It must be set before a frame is drawn.
  static Canvas2D* canvas;
  static void describe(Describe<ShapePainter>&) {}
  void onImmediateDraw() override {
    // White over opaque black makes a pixel's brightness depend on coverage alone.
    canvas->fillRect({0, 0, canvas->size().x, canvas->size().y}, Color(0, 0, 0, 1));
    // A strip of known coverages, to read the others' back through whatever the target does.
    for (int k = 0; k <= kSteps; ++k) canvas->fillRect({4.0f + 8.0f * k, 4, 6, 6}, Color(1, 1, 1, k / float(kSteps)));
    for (const Shape& s : kShapes)
      if (s.stroke > 0)
        canvas->strokeRoundedRect(s.r, s.radius, s.stroke, Color(1, 1, 1, 1));
      else
        canvas->fillRoundedRect(s.r, s.radius, Color(1, 1, 1, 1));
  }
};
Canvas2D* ShapePainter::canvas = nullptr;

TEST(CanvasAtlas, RoundedShapesCoverEachPixelAsTheirExactEdgeDoes) {
  RenderProbe probe({480, 270}, [](Registry& r) { r.component<ShapePainter>("ShapePainter"); });
  ShapePainter::canvas = &probe.renderer.canvas();
  ASSERT_TRUE(probe.load(R"({"objects": [{"name": "P", "components": [{"type": "ShapePainter"}]}]})")) << probe.error();
  probe.frame();
  std::vector<float> level(kSteps + 1);
  for (int k = 0; k <= kSteps; ++k) level[k] = float(probe.pixel(7 + 8 * k, 7).g);
  // Without a strip running from dark to bright, the levels could not be turned back into
  // coverages.
  ASSERT_LT(level.front(), 8.0f);
  ASSERT_GT(level.back(), 247.0f);
  // Finds the first pair of neighbouring strip levels that reaches v and interpolates between
  // them. If level[6] is 96 and level[7] is 112, a reading of 100 gives (6 + 0.25) / 16 = 0.39.
  // The minimum divisor of 1 covers two equal levels.
  auto alphaOf = [&](float v) {
    for (int k = 0; k < kSteps; ++k)
      if (v <= level[k + 1])
        return (float(k) + std::clamp((v - level[k]) / std::max(level[k + 1] - level[k], 1.0f), 0.0f, 1.0f)) / kSteps;
    return 1.0f;
  };
  for (const Shape& s : kShapes) {
    float worst = 0, sum = 0;
    int edge = 0, covered = 0;
    // The margin around the rectangle brings paint spilled outside the shape into the worst error
    // too.
    for (int y = int(s.r.y) - 2; y < int(s.r.y + s.r.h) + 3; ++y)
      for (int x = int(s.r.x) - 2; x < int(s.r.x + s.r.w) + 3; ++x) {
        const float want = exactCoverage(s, Vec2(x + 0.5f, y + 0.5f)), got = alphaOf(float(probe.pixel(x, y).g));
        worst = std::max(worst, std::fabs(got - want));
          printf("%g,%g %d %d want %.3f got %.3f\n", s.r.x, s.r.y, x, y, want, got);
        // Only partly covered pixels enter the mean, as the many plain inside and outside ones
        // would hide a poor edge.
        if (want > 0.02f && want < 0.98f) sum += std::fabs(got - want), ++edge;
        covered += want > 0.5f;
      }
    std::ostringstream what;
    what << "shape at " << s.r.x << "," << s.r.y << " " << s.r.w << "x" << s.r.h << " radius " << s.radius
         << " outline " << s.stroke;
    EXPECT_GT(covered, 0) << what.str();
    EXPECT_LT(worst, 0.08f) << what.str();
    // A square-cornered shape on whole pixels, such as the one at 410,30, has no partly covered
    // pixels, and the mean would divide by zero.
    if (edge) {
      EXPECT_LT(sum / float(edge), 0.025f) << what.str() << " over " << edge << " edge pixels";
    }
  }
}

TEST(CanvasAtlas, TilesAreSharedByShapeAndPackWithoutOverlapping) {
  TextureStore textures;
  CanvasAtlas atlas(textures);
  const CanvasAtlas::Tile* a = &atlas.corner(24, 0);
  EXPECT_EQ(a, &atlas.corner(24.05f, 0)) << "the same quarter pixel";
  EXPECT_NE(a, &atlas.corner(24.5f, 0));
  EXPECT_NE(a, &atlas.corner(24, 2)) << "an outline is its own tile";
  // Enough corners to fill more than a page: none overlaps another, its gap included, or the page's white block.
  for (int r = 0; r < 160; r += 2) atlas.corner(float(r), 0), atlas.corner(float(r), 3);
  EXPECT_GT(atlas.pageCount(), 1u);
  std::vector<const CanvasAtlas::Tile*> all;
  // The same corners are asked for again only once all of them exist, so the addresses collected
  // belong to the finished layout.
  for (int r = 0; r < 160; r += 2) all.push_back(&atlas.corner(float(r), 0)), all.push_back(&atlas.corner(float(r), 3));
  for (std::size_t i = 0; i < all.size(); ++i) {
    const CanvasAtlas::Tile& t = *all[i];
    EXPECT_GE(t.origin.x, 1);
    EXPECT_GE(t.origin.y, 1);
    EXPECT_LE(t.origin.x + t.size, CanvasAtlas::kPageSize);
    EXPECT_LE(t.origin.y + t.size, CanvasAtlas::kPageSize);
    if (t.page == atlas.whitePage()) {
      EXPECT_TRUE(t.origin.x > 4 || t.origin.y > 4) << "clear of the white block";
    }
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const CanvasAtlas::Tile& o = *all[j];
      // Tiles on different pages may share coordinates.
      if (o.page != t.page) continue;
      // One free pixel must lie between two tiles on at least one axis: a tile of size 10 at x = 1
      // fills 1 to 10, so its right-hand neighbour may start at 12.
      const bool apart = t.origin.x + t.size + 1 <= o.origin.x || o.origin.x + o.size + 1 <= t.origin.x ||
                         t.origin.y + t.size + 1 <= o.origin.y || o.origin.y + o.size + 1 <= t.origin.y;
      EXPECT_TRUE(apart) << "tiles " << i << " and " << j;
    }
  }
}

TEST(CanvasAtlas, CornersTooBigForATileAreDrawnCoarserButWhole) {
  TextureStore textures;
  CanvasAtlas atlas(textures);
  for (float radius : {0.0f, 1.0f, 40.0f, 250.0f, 600.0f, 2000.0f}) {
    const CanvasAtlas::Tile& t = atlas.corner(radius, 0);
    EXPECT_LE(t.size, CanvasAtlas::kMaxTile) << radius;
    EXPECT_GE(t.split(), radius) << "the straight part starts beyond the arc, radius " << radius;
    // Up to radius 254 a tile keeps full resolution, so 250 must stay at a scale of 1 or less,
    // while 600 and 2000 must go above it to fit the size limit.
    EXPECT_EQ(t.scale > 1.0f, radius > 254.0f) << radius;
  }
}

}  // namespace
}  // namespace bay::test
