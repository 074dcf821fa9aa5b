// The navigation arrow's placement: the bearing from the car against the camera's heading, when
// the target counts as off the screen, and the arrow's place on the inset ellipse along that way.
#include <gtest/gtest.h>

#include <cmath>

#include "modes/shared/edge_arrow_placement.h"
#include "platform/object.h"
#include "platform/render.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

constexpr Vec2 kScreen{1920.0f, 1080.0f};
constexpr Vec2 kInset{420.0f, 280.0f};

class EdgeArrowPlacementTest : public ::testing::Test {
protected:
  EdgeArrowPlacementTest() {
    // A chase camera 8 m behind and 3 m above a car at the origin, both facing +Z.
    world.writeScene("view", R"({"objects": [
      {"name": "cam", "position": [0, 3, -8], "rotation": [10, 0, 0], "components": [{"type": "Camera", "fieldOfView": 60}]}]})");
    EXPECT_TRUE(world.engine->loadScene("view"));
    camera = world.scene().find("cam")->getComponent<Camera>();
  }
  TestWorld world;
  Camera* camera = nullptr;
};

TEST_F(EdgeArrowPlacementTest, BearingFromTheCarAndWhetherTheCameraSeesIt) {
  // +Z is ahead; the camera's right is -X.
  struct Case {
    Vec3 target;
    float bearing;
    bool offScreen;
  } cases[] = {
      {{0, 1, 40}, 0.0f, false},      // straight down the road
      {{-6, 1, 6}, 45.0f, false},     // ahead and right, within the view
      {{-30, 1, 0}, 90.0f, true},     // beside the car: 90 from it, though only 75 from the camera
      {{30, 1, 0}, -90.0f, true},     // the other side
      {{-20, 1, -20}, 135.0f, true},  // behind and right
      {{0, 1, -40}, 180.0f, true},    // behind the camera too
  };
  for (const Case& c : cases) {
    const EdgeArrowPlacement p = placeEdgeArrow(*camera, Vec3(0.0f), c.target, kScreen, kInset);
    const float off = std::remainder(p.bearing - c.bearing, 360.0f);
    EXPECT_NEAR(off, 0.0f, 0.5f) << c.bearing;
    EXPECT_EQ(p.offScreen, c.offScreen) << c.bearing;
  }
}

TEST(EdgePoint, LiesOnTheInsetEllipseAlongTheBearing) {
  const Vec2 centre = 0.5f * kScreen, radii = centre - kInset;
  for (float bearing : {0.0f, 30.0f, 90.0f, 150.0f, 180.0f, -60.0f, -90.0f}) {
    const Vec2 at = edgePoint(bearing, kScreen, kInset);
    const Vec2 q = (at - centre) / radii;
    EXPECT_NEAR(glm::dot(q, q), 1.0f, 1e-4f) << bearing;
    // Up the screen is 0, its right 90: y grows upwards here.
    EXPECT_NEAR(glm::degrees(std::atan2(at.x - centre.x, at.y - centre.y)), bearing == 180.0f ? 180.0f : bearing, 0.01f)
        << bearing;
  }
  EXPECT_NEAR(edgePoint(90.0f, kScreen, kInset).x, kScreen.x - kInset.x, 0.01f);
  EXPECT_NEAR(edgePoint(0.0f, kScreen, kInset).y, kScreen.y - kInset.y, 0.01f);
}

}  // namespace
}  // namespace bay::test
