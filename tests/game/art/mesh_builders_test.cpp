// The mesh builders, the engine's primitives and the game's: sound geometry from every one,
// variants that differ, and registering them at start.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "art/builders.h"
#include "art/game_art.h"
#include "engine/render/mesh/mesh_catalog.h"

namespace bay::test {
namespace {

MeshParams styled(int style) {
  MeshParams p;
  p.style = style;
  return p;
}

class MeshBuilders : public ::testing::Test {
protected:
  // Runs before each test, though the list of builders outlives them; that works because
  // registering again leaves the list as it was.
  void SetUp() override { registerGameMeshes(); }
};

// The names are copied in the order of registration, so two lists taken at different times can be
// compared for order as well as content.
std::vector<std::string> builderNames() {
  std::vector<std::string> names;
  for (const MeshBuilderInfo& b : meshBuilders()) names.push_back(b.name);
  return names;
}

TEST_F(MeshBuilders, EveryBuilderMakesValidOutwardFacingGeometry) {
  for (const MeshBuilderInfo& b : meshBuilders()) {
    SCOPED_TRACE(b.name);
    MeshParams p = resolveMeshParams(b, MeshParams{});
    // The check gets the parameters untouched while the build gets the resolved ones. An empty
    // text means accepted.
    ASSERT_EQ(checkMeshParams(b, MeshParams{}), "") << "its defaults must be valid";
    MeshData m = b.build(p);
    ASSERT_FALSE(m.indices.empty());
    EXPECT_EQ(m.indices.size() % 3, 0u);
    EXPECT_EQ(m.submeshes.size(), b.slots(p).size()) << "one part per material slot";
    std::size_t counted = 0;
    // The parts' index counts must add up to the whole list; a triangle belonging to no part would
    // leave the sum short.
    for (const Submesh& s : m.submeshes) counted += s.indexCount;
    EXPECT_EQ(counted, m.indices.size());
    // Not every builder has a far version, so the function may be empty.
    if (b.buildLow) {
      MeshData low = b.buildLow(p);
      EXPECT_EQ(low.submeshes.size(), m.submeshes.size()) << "the far version keeps every part";
      EXPECT_LT(low.vertices.size(), m.vertices.size());
    }
    for (const Vertex& v : m.vertices) {
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
      EXPECT_TRUE(glm::all(glm::greaterThanEqual(v.position, m.bounds.min - 1e-5f)) &&
                  glm::all(glm::lessThanEqual(v.position, m.bounds.max + 1e-5f)));
    }
    // Front faces (counter-clockwise) must face out: the volume the surface encloses comes out
    // positive (negative if it faced in), and every triangle agrees with its vertex normals.
    double volume = 0;
    std::size_t disagree = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      // An assertion, because the next lines use these indices to read the vertices.
      ASSERT_LT(std::max({m.indices[i], m.indices[i + 1], m.indices[i + 2]}), m.vertices.size());
      const Vertex &a = m.vertices[m.indices[i]], &c1 = m.vertices[m.indices[i + 1]],
                   &c2 = m.vertices[m.indices[i + 2]];
      // The cross product of two edges points to the side from which the corners run
      // counter-clockwise, which is the front.
      Vec3 face = glm::cross(c1.position - a.position, c2.position - a.position);
      // A triangle with no area, as where corners meet at a pole, has no direction to compare and
      // adds no volume that matters.
      if (glm::length(face) < 1e-9f) continue;
      if (glm::dot(face, a.normal + c1.normal + c2.normal) <= 0) ++disagree;
      // Each triangle and the origin span a tetrahedron with a signed volume. Corners (1,0,0),
      // (0,1,0) and (0,0,1) give +1/6, and swapping two of them gives -1/6. Over a closed surface
      // the parts outside cancel, wherever the origin lies.
      volume += glm::dot(a.position, glm::cross(c1.position, c2.position)) / 6.0;
    }
    EXPECT_EQ(disagree, 0u);
    Vec3 extent = m.bounds.max - m.bounds.min;
    // A flat shape encloses no volume whose sign could be tested, so its normals are tested
    // instead.
    if (m.decal || extent.y < 1e-3f) {
      for (const Vertex& v : m.vertices) EXPECT_GT(v.normal.y, 0.99f) << "flat shapes face up";
    } else {
      EXPECT_GT(volume, 0.0) << "the surface faces inwards";
    }
  }
}

TEST_F(MeshBuilders, StretchableShapesAreUnitSizedAndShared) {
  for (const char* name : {"box", "cylinder", "cone", "sphere"}) {
    const MeshBuilderInfo& b = *findMeshBuilder(name);
    MeshData m = b.build(resolveMeshParams(b, {}));
    EXPECT_NEAR(m.bounds.max.x - m.bounds.min.x, 1.0f, 1e-4f) << name;
    EXPECT_NEAR(m.bounds.max.y - m.bounds.min.y, 1.0f, 1e-4f) << name;
  }
  MeshCatalog catalog;
  MeshParams small, large;
  small.size = Vec3(1, 2, 3);
  large.size = Vec3(40, 0.1f, 40);
  // The same pointer for both sizes shows that the catalog shares one unit mesh; the size is
  // applied through unitScale, which here gives back (40, 0.1, 40).
  EXPECT_EQ(catalog.get("box", small), catalog.get("box", large));
  EXPECT_EQ(findMeshBuilder("box")->unitScale(resolveMeshParams(*findMeshBuilder("box"), large)), large.size);
  MeshParams lot = small;
  lot.count = 4;
  EXPECT_NE(catalog.get("bay_lines", lot), catalog.get("bay_lines", small)) << "sized shapes are built per size";
}

TEST_F(MeshBuilders, CarVariantsAreAllDifferent) {
  struct Family {
    const char* builder;
    int count;
  };
  for (Family f : {Family{"wheel", kRimStyles}, Family{"spoiler", kSpoilerStyles}, Family{"exhaust", kExhaustStyles}}) {
    const MeshBuilderInfo& b = *findMeshBuilder(f.builder);
    // A set drops duplicates, so it reaches the family's count only if no two styles share both
    // the vertex count and the hash.
    std::set<std::pair<std::size_t, long>> shapes;
    for (int s = 0; s < f.count; ++s) {
      ASSERT_EQ(checkMeshParams(b, styled(s)), "") << f.builder << " " << s;
      MeshData m = b.build(styled(s));
      std::uint64_t hash = 1469598103934665603ull;
      // Positions alone are hashed, rounded to a thousandth and in vertex order. Styles that
      // differ only in their normals, or by less than the rounding, would count as the same.
      for (const Vertex& v : m.vertices)
        for (int k = 0; k < 3; ++k)
          hash = (hash ^ std::uint64_t(std::llround(v.position[k] * 1000))) * 1099511628211ull;
      shapes.insert({m.vertices.size(), long(hash)});
    }
    EXPECT_EQ(shapes.size(), std::size_t(f.count)) << f.builder;
    // Styles run from 0 to count - 1, so the count itself is the first one to be refused.
    EXPECT_NE(checkMeshParams(b, styled(f.count)), "") << f.builder << " has " << f.count << " styles";
  }
}

TEST_F(MeshBuilders, TheCarIsACompactHatchback) {
  MeshData body = buildCarBody({});
  Vec3 size = body.bounds.max - body.bounds.min;
  EXPECT_NEAR(size.z, 4.1f, 0.08f);
  EXPECT_NEAR(body.bounds.max.y, 1.45f, 0.05f);
  EXPECT_LT(size.x, 2.1f);  // mirrors included
  EXPECT_NEAR(body.bounds.min.y, 0.24f, 0.05f) << "sits on its wheels, clear of the ground";
  MeshData wheel = buildWheel({});
  EXPECT_NEAR(wheel.bounds.max.y, kWheelRadius, 0.01f);
  EXPECT_NEAR(wheel.bounds.max.x - wheel.bounds.min.x, kWheelWidth, 0.01f) << "the axle is X";
  // The rim must stay the wheel's second part, or this measures something else. The mean is taken
  // over indices, so a vertex counts once for each triangle corner that uses it.
  const Submesh& rim = wheel.submeshes[1];
  float x = 0;
  for (std::uint32_t i = rim.firstIndex; i < rim.firstIndex + rim.indexCount; ++i)
    x += wheel.vertices[wheel.indices[i]].position.x;
  EXPECT_GT(x / float(rim.indexCount), 0.02f) << "the rim's face looks along +X";
}

TEST_F(MeshBuilders, RegisteringAgainChangesNothingAndANameIsReplacedInPlace) {
  const std::vector<std::string> names = builderNames();
  ASSERT_GT(names.size(), 6u);
  EXPECT_EQ(names.front(), "box") << "the engine's primitives come first";
  registerGameMeshes();
  EXPECT_EQ(builderNames(), names);

  // A copy, not a reference: registering under the same name replaces the entry, and the original
  // is needed again below.
  const MeshBuilderInfo original = *findMeshBuilder("wheel");
  MeshBuilderInfo changed = original;
  changed.check = [](const MeshParams&) { return std::string("refused"); };
  registerMeshBuilder(changed);
  EXPECT_EQ(builderNames(), names) << "same place, no second entry";
  EXPECT_EQ(checkMeshParams(*findMeshBuilder("wheel"), {}), "mesh \"wheel\": refused");
  // The list is shared by the whole program, so without this a later test would find a wheel that
  // refuses all parameters.
  registerMeshBuilder(original);
  EXPECT_EQ(checkMeshParams(*findMeshBuilder("wheel"), {}), "");
}

TEST_F(MeshBuilders, RoadBendsCoverTheirSweepAndNothingElse) {
  // The outer edge lies at the radius plus half the width: 40 + 3.5 = 43.5 for the first two cases
  // and 12 + 4 = 16 for the full circle. Here count carries the sweep in degrees and size.x the
  // width.
  struct Case {
    float radius, width;
    int degrees;
    Vec3 min, max;  // bounds: the sweep starts at +Z and turns towards +X
  } cases[] = {
      {40, 7, 90, {0, 0, 0}, {43.5f, 0, 43.5f}},
      {40, 7, 180, {0, 0, -43.5f}, {43.5f, 0, 43.5f}},
      {12, 8, 360, {-16, 0, -16}, {16, 0, 16}},
  };
  const MeshBuilderInfo& b = *findMeshBuilder("road_arc");
  for (const Case& c : cases) {
    MeshParams p;
    p.radius = c.radius;
    p.size = Vec3(c.width, 1, 1);
    p.count = c.degrees;
    ASSERT_EQ(checkMeshParams(b, p), "");
    MeshData m = b.build(resolveMeshParams(b, p));
    SCOPED_TRACE(c.degrees);
    // Only X and Z are compared; the heights in the table are not used.
    for (int k : {0, 2}) {
      EXPECT_NEAR(m.bounds.min[k], c.min[k], 0.3f);
      // A chord of length c falls short of its arc by about c x c / 8r, which is 9 / 128 = 0.07
      // for 3 m at radius 16 and less on wider bends, so 0.1 is enough.
      EXPECT_NEAR(m.bounds.max[k], c.max[k], 0.1f);  // chords of about 3 m
    }
    for (const Vertex& v : m.vertices) {
      float r = glm::length(Vec2(v.position.x, v.position.z));
      // The strip has vertices on its two edges and none between: at 36.5 and 43.5 for a radius of
      // 40 and a width of 7.
      EXPECT_TRUE(std::fabs(r - (c.radius - c.width / 2)) < 1e-3f || std::fabs(r - (c.radius + c.width / 2)) < 1e-3f)
          << "a vertex off the bend's edges at r = " << r;
    }
  }
  MeshParams tooNarrow;
  // Half the width is 3.5, so the inner edge would lie at 2 - 3.5 = -1.5, beyond the centre.
  tooNarrow.radius = 2;
  tooNarrow.size = Vec3(7, 1, 1);
  EXPECT_NE(checkMeshParams(b, tooNarrow), "") << "a radius inside half the width folds the road over";
  MeshParams full;
  // One degree more than a full circle, where the road would start to overlap itself.
  full.count = 361;
  EXPECT_NE(checkMeshParams(b, full), "");
}

TEST_F(MeshBuilders, RoundaboutIslandIsAsWideAsItsRadiusAndLow) {
  for (float r : {4.0f, 9.25f, 20.0f}) {
    MeshParams p;
    p.radius = r;
    MeshData m = findMeshBuilder("roundabout_island")->build(p);
    // One side is measured on +X and one on -Z, so an island off its centre or stretched along one
    // axis is likely to fail.
    EXPECT_NEAR(m.bounds.max.x, r, 0.05f);
    EXPECT_NEAR(m.bounds.min.z, -r, 0.05f);
    EXPECT_LT(m.bounds.max.y, 0.3f) << "a car's bumper clears its kerb line, not its body";
  }
}

}  // namespace
}  // namespace bay::test
