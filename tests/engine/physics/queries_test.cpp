// Ray and sphere casts, their filters, and colliders that scene data gets wrong.
#include <gtest/gtest.h>

#include "support/physics_scene.h"

namespace bay::test {
namespace {

// The near faces met along +Z are the zone's at 1, the traffic car's at 4.5 and the wall's at 8.5.
// The distances and filter results below follow from these, so moving an object here changes what
// the tests expect.
class Queries : public ::testing::Test {
protected:
  Queries() {
    // Along +Z from the origin: a trigger at 2, a traffic car at 5, a wall at 9; a pillar off to
    // the side that only a fat cast meets.
    loadObjects(
        world, object("Zone", Vec3(0, 0, 2), boxCollider(Vec3(2), R"(, "isTrigger": true)")) + "," +
                   object("Traffic", Vec3(0, 0, 5),
                          boxCollider(Vec3(2, 2, 1)) + "," + body(1000, R"(, "isKinematic": true, "layer": "Traffic")"),
                          R"(, "tag": "TrafficCar")") +
                   "," + object("Wall", Vec3(0, 0, 9), boxCollider(Vec3(10, 4, 1), R"(, "surface": "Grass")")) + "," +
                   object("Pillar", Vec3(1.2f, 0, 1), R"({"type": "SphereCollider", "radius": 0.5})"));
  }
  TestWorld world;
  PhysicsWorld& physics() { return world.physicsWorld; }
};

TEST_F(Queries, RayHitsTheNearestSolidColliderUnlessFilteredOut) {
  RaycastHit hit;
  // The direction is 2 long, yet the distance comes back as 4.5 and not 2.25: reach and distance
  // are in world units, whatever the direction's length. The zone is passed through because
  // triggers are left out by default.
  ASSERT_TRUE(physics().raycast(Vec3(0), Vec3(0, 0, 2), 20, &hit)) << "any length of direction";
  EXPECT_EQ(hit.object->name(), "Traffic");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  EXPECT_EQ(hit.rigidbody, &bodyOf(world, "Traffic"));

  // Allowing triggers adds them to the solid colliders. The zone wins here because its face at 1
  // comes before the car's at 4.5.
  QueryFilter triggers;
  triggers.triggers = true;
  ASSERT_TRUE(physics().raycast(Vec3(0), Vec3(0, 0, 1), 20, &hit, triggers));
  EXPECT_EQ(hit.object->name(), "Zone");

  QueryFilter noTraffic;
  // All layers but one, so the ray goes on through the car to the wall. The car's layer is set on
  // its Rigidbody in the scene data, not on its collider.
  noTraffic.layers = kAllLayers & ~layerBit(PhysicsLayer::Traffic);
  ASSERT_TRUE(physics().raycast(Vec3(0), Vec3(0, 0, 1), 20, &hit, noTraffic));
  EXPECT_EQ(hit.object->name(), "Wall");
  EXPECT_EQ(hit.collider->surface, SurfaceType::Grass);
  EXPECT_EQ(hit.rigidbody, nullptr) << "scenery has no body";

  QueryFilter ignoring;
  // Leaves out one object by pointer, whatever its layer, with the same result as masking its
  // layer.
  ignoring.ignore = world.scene().find("Traffic");
  ASSERT_TRUE(physics().raycast(Vec3(0), Vec3(0, 0, 1), 20, &hit, ignoring));
  EXPECT_EQ(hit.object->name(), "Wall");

  // The car's face is at 4.5, just out of reach. The zone's face at 1 is within it but does not
  // count without the trigger flag.
  EXPECT_FALSE(physics().raycast(Vec3(0), Vec3(0, 0, 1), 4, &hit)) << "short of everything";
  EXPECT_FALSE(physics().raycast(Vec3(0), Vec3(0), 20, &hit)) << "no direction";
  EXPECT_FALSE(physics().raycast(Vec3(0), Vec3(0, 0, 1), -1, &hit)) << "negative reach";
}

TEST_F(Queries, SphereCastMeetsWhatARayWouldMissAndStartingInsideIsAHitAtZero) {
  RaycastHit hit;
  // The pillar's centre is 1.2 to the side, and the radii add up to 0.8 + 0.5 = 1.3, so the sphere
  // catches it where a ray would pass 0.7 clear of its surface. They touch once the sphere's
  // centre is sqrt(1.3² - 1.2²) = 0.5 short of the pillar's z of 1, at a distance of 0.5.
  ASSERT_TRUE(physics().sphereCast(Vec3(0), 0.8f, Vec3(0, 0, 1), 20, &hit));
  EXPECT_EQ(hit.object->name(), "Pillar");
  EXPECT_GT(hit.distance, 0.0f);
  EXPECT_LT(hit.distance, 1.0f);

  // The cast starts at the car's centre, so the two overlap before any movement and the distance
  // is exactly 0.
  ASSERT_TRUE(physics().sphereCast(Vec3(0, 0, 5), 0.2f, Vec3(0, 0, 1), 20, &hit));
  EXPECT_EQ(hit.object->name(), "Traffic");
  EXPECT_EQ(hit.distance, 0.0f);

  QueryFilter noTraffic;
  noTraffic.layers = layerBit(PhysicsLayer::Default);
  ASSERT_TRUE(physics().sphereCast(Vec3(-3, 0, 0), 0.3f, Vec3(0, 0, 1), 20, &hit, noTraffic));
  EXPECT_EQ(hit.object->name(), "Wall");
  // The distance is how far the sphere's centre travels: the wall's face at 8.5 less the radius of
  // 0.3.
  EXPECT_NEAR(hit.distance, 8.2f, 0.01f);
}

// A value of the wrong kind or an unknown name fails the whole load, and the log must give both
// the object and the accepted values.
TEST(PhysicsData, CollidersScenesGetWrongAreRefusedWithWhereAndWhy) {
  struct Case {
    const char* component;
    const char* message;
  } cases[] = {
      {R"({"type": "BoxCollider", "surface": "Mud"})", "\"surface\": expected one of \"Hard\" \"Grass\" \"Sand\""},
      {R"({"type": "CapsuleCollider", "direction": "W"})", "expected one of \"X\" \"Y\" \"Z\""},
      {R"({"type": "Rigidbody", "layer": 3})", "\"layer\": expected one of \"Default\" \"Player\" \"Traffic\""},
      {R"({"type": "WheelCollider", "radius": "big"})", "\"radius\": expected a number"},
  };
  for (const Case& c : cases) {
    // A new world for each case, so a message logged by an earlier one can't satisfy these checks.
    TestWorld world;
    world.writeScene("bad", sceneOf(object("Thing", Vec3(0), c.component)));
    EXPECT_FALSE(world.engine->loadScene("bad")) << c.component;
    EXPECT_TRUE(world.logged("object \"Thing\"")) << c.component;
    EXPECT_TRUE(world.logged(c.message)) << c.component << " -> " << world.log.lines().back().text;
  }
}

// Here the values have the right type but no shape can be made of them: a side of 0, four points
// all at y = 0, two indices where a triangle takes three, and index 3 where the last vertex is 2.
TEST(PhysicsData, ShapesThatCannotBeBuiltAreLoggedAndLeftOut) {
  struct Case {
    const char* component;
    const char* message;
  } cases[] = {
      {R"({"type": "BoxCollider", "size": [1, 0, 1]})", "BoxCollider: \"size\": must be above 0"},
      {R"({"type": "ConvexHullCollider", "points": [[0,0,0],[1,0,0],[0,0,1],[1,0,1]]})",
       "ConvexHullCollider: \"points\": a convex hull needs at least 4 points that are not all in one plane"},
      {R"({"type": "MeshCollider", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 1]})",
       "MeshCollider: \"triangles\": expected three vertex indices per triangle, found 2"},
      {R"({"type": "MeshCollider", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 1, 3]})",
       "MeshCollider: \"triangles\": index 3 (item 2) is not one of the 3 vertices"},
  };
  for (const Case& c : cases) {
    TestWorld world;
    loadObjects(world, object("Thing", Vec3(0), c.component));
    EXPECT_EQ(world.physicsWorld.objectCount(), 0u) << c.component;
    EXPECT_TRUE(world.logged(std::string("object \"Thing\": ") + c.message)) << world.log.lines().back().text;
  }
  TestWorld world;
  // This mesh is sound by itself, with one triangle and indices in range; what rules it out is the
  // dynamic body on the same object.
  loadObjects(world, object("Lorry", Vec3(0),
                            R"({"type": "MeshCollider", "vertices": [[0,0,0],[1,0,0],[0,0,1]],
                                                  "triangles": [0, 1, 2]},)" +
                                body(10)));
  steps(world, 1);
  EXPECT_TRUE(world.logged("object \"Lorry\": MeshCollider: a mesh can't move with a dynamic body"));
}

}  // namespace
}  // namespace bay::test
