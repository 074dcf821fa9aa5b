// The follow views keep a clear line to the car: a wall behind it pulls the camera in front of
// the wall at once, and the camera eases back out once the wall is gone; the chase view's swing
// round in reverse beside a wall never goes inside it; what still stands between camera and car
// fades and comes back. Real physics, a box for the wall, the game's own meshes.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "driving/car_camera.h"
#include "game_registry.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/transform.h"
#include "publisher/ad_show.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

// The car faces +Z at the origin; the wall is a 40 m wide slab across the way behind it, its
// near face `gap` metres behind the car, or along its right side.
class CameraClearanceTest : public ::testing::Test {
protected:
  // A new world each time, so one test may try several views.
  void start(int mode, const std::string& wall, const std::string& more = "") {
    worldPtr = std::make_unique<TestWorld>([](Registry& r) { registerGame(r); }, true);
    TestWorld& world = *worldPtr;
    startGame(world.engine->publisher());
    world.writeScene("s", R"({"objects": [
      {"name": "Car", "components": [{"type": "CarViewConfig", "viewDistance": 7, "viewHeight": 2.5,
        "viewDamping": 3, "chaseDistance": 10, "chaseHeight": 4.5},
        {"type": "MeshRenderer", "mesh": "box", "size": [1.8, 1.4, 4.2]}]},)" +
                              more + R"(
      {"name": "Wall", "position": )" +
                              wall + R"(, "components": [{"type": "BoxCollider", "size": [40, 12, 1]}]},
      {"name": "cam", "position": [0, 3, -8], "components": [{"type": "CarCamera", "target": "Car", "mode": )" +
                              std::to_string(mode) + R"(}]}]})");
    ASSERT_TRUE(world.engine->loadScene("s"));
    car = &world.scene().find("Car")->transform();
    cam = &world.scene().find("cam")->transform();
    controller = world.scene().find("cam")->getComponent<CarCamera>();
    for (MeshRenderer* r : world.scene().findComponents<MeshRenderer>())
      for (std::size_t i = 0; i < r->materialCount(); ++i) own[{r, i}] = r->material(i).color();
    world.frames(2);
  }
  ~CameraClearanceTest() override { AdShow::bind(nullptr); }
  void drive(float speed, float seconds) {
    for (int i = 0; i < int(seconds * 60.0f); ++i) {
      car->setPosition(car->position() + car->forward() * (speed / 60.0f));
      worldPtr->frames(1);
    }
  }
  // A ray from the camera to the point it looks at meets nothing.
  bool clearLine() {
    const Vec3 to = lookPoint();
    const Vec3 from = cam->position();
    return !worldPtr->physicsWorld.raycast(from, to - from, glm::distance(from, to));
  }
  // Where the active follow view looks.
  Vec3 lookPoint() const {
    return static_cast<CameraSmoothFollow&>(*controller->modes()[std::size_t(controller->activeMode())]).lookPoint;
  }
  std::unique_ptr<TestWorld> worldPtr;
  std::map<std::pair<const MeshRenderer*, std::size_t>, Color> own;  // each slot's colour as loaded
  Transform* car = nullptr;
  Transform* cam = nullptr;
  CarCamera* controller = nullptr;
};

TEST_F(CameraClearanceTest, AWallBehindPullsEachFollowViewInFrontOfIt) {
  struct Case {
    int mode;
    float distance;  // the view's own
  };
  for (Case c : {Case{1, 7.0f}, Case{2, 10.0f}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    start(c.mode, "[0, 4, -4.5]");  // near face 4 m behind
    drive(0.0f, 1.0f);
    ASSERT_EQ(controller->activeMode(), c.mode);
    const Vec3 look = lookPoint();
    EXPECT_GT(cam->position().z, -4.0f + CameraClearance::kRadius * 0.99f) << "in front of the wall's face";
    EXPECT_LT(cam->position().z, -2.0f) << "not pulled in farther than needed";
    EXPECT_TRUE(clearLine());
    // Turned to the car, looking down between the point above it and the car itself.
    const auto& view = static_cast<const CameraSmoothFollow&>(*controller->modes()[std::size_t(c.mode)]);
    const Vec3 to = look - cam->position(), f = cam->forward();
    EXPECT_NEAR(headingOf(cam->rotation()), std::atan2(to.x, to.z) * 57.29578f, 0.01f);
    const float aimY = cam->position().y + f.y * std::hypot(to.x, to.z) / std::hypot(f.x, f.z);
    EXPECT_LE(aimY, look.y + 1e-3f);
    EXPECT_GE(aimY, look.y - view.height * view.viewHeightRatio - 1e-3f);
    EXPECT_LT(controller->clearance().reach(), c.distance);
  }
}

TEST_F(CameraClearanceTest, EasesBackOutWhenTheWayIsClear) {
  start(2, "[0, 4, -4.5]");
  drive(0.0f, 1.0f);
  const float pulledIn = controller->clearance().reach();
  worldPtr->scene().find("Wall")->setActive(false);
  worldPtr->frames(1);
  const float afterOneFrame = controller->clearance().reach();
  EXPECT_GT(afterOneFrame, pulledIn) << "on its way out";
  EXPECT_LT(afterOneFrame - pulledIn, 0.5f) << "no snap";
  float last = afterOneFrame;
  for (int i = 0; i < 150; ++i) {
    worldPtr->frames(1);
    EXPECT_GE(controller->clearance().reach(), last) << "frame " << i << ": out steadily, never back in";
    last = controller->clearance().reach();
  }
  EXPECT_NEAR(glm::distance(cam->position(), lookPoint()), std::hypot(10.0f, 4.5f * 0.5f), 0.05f)
      << "back at the view's own place";
}

TEST_F(CameraClearanceTest, TheChaseViewSwingingRoundInReverseBesideAWallStaysClear) {
  // A long wall along the car's left, 1.5 m off its centre line; the car backs along it.
  start(2, "[-2, 4, 0]");
  worldPtr->scene().find("Wall")->transform().setRotation(headingRotation(90.0f));
  drive(6.0f, 2.0f);
  int blocked = 0;
  for (int i = 0; i < 4 * 60; ++i) {
    drive(-4.0f, 1.0f / 60.0f);
    if (!clearLine() || cam->position().x < -1.5f + CameraClearance::kRadius * 0.99f) ++blocked;
  }
  EXPECT_EQ(blocked, 0) << "frames the camera was in or behind the wall";
  EXPECT_GT(glm::dot(cam->position() - car->position(), car->forward()), 0.0f) << "swung round in front";
  EXPECT_TRUE(clearLine());
}

// Weaving beside a wall, the chase view swings into it and out again: the camera follows the
// wall in and out without shaking (it seldom turns back from one frame to the next) and never
// leaps out.
TEST_F(CameraClearanceTest, WeavingAlongAWallTheCameraDoesNotShake) {
  start(2, "[-2, 4, 0]");
  worldPtr->scene().find("Wall")->transform().setRotation(headingRotation(90.0f));
  car->setPosition(Vec3(0, 0, -15));
  controller->resetCamera();
  drive(6.0f, 1.0f);
  float last = controller->clearance().reach(), lastStep = 0.0f, biggest = 0.0f;
  int reversals = 0, pulled = 0;
  for (int i = 0; i < 5 * 60; ++i) {
    car->setRotation(headingRotation(20.0f * std::cos(float(i) / 60.0f * 2.0f)));
    car->setPosition(car->position() + car->forward() * 0.1f);  // 6 m/s
    worldPtr->frames(1);
    const float reach = std::min(controller->clearance().reach(), 10.3f), step = reach - last;
    biggest = std::max(biggest, step);
    if (std::fabs(step) > 0.01f && std::fabs(lastStep) > 0.01f && (step > 0) != (lastStep > 0)) ++reversals;
    if (std::fabs(step) > 0.01f) lastStep = step;
    last = reach;
    if (i >= 120 && reach < 9.5f) ++pulled;
  }
  EXPECT_GT(pulled, 30) << "frames the wall held the camera in, after the first two seconds";
  EXPECT_LE(biggest, CameraClearance::kMaxOutSpeed / 60.0f + 1e-3f) << "a leap out";
  EXPECT_LE(reversals, 4) << "in and out, frame after frame";
}

// Without colliders nothing pulls the camera in: a tree's crown, or a building round the camera,
// between it and the car fade; a wall the camera was pulled in front of stays solid; the car never fades;
// once the view is clear each comes back to exactly its own colours.
TEST_F(CameraClearanceTest, WhatStandsBetweenTheCameraAndTheCarFadesAndComesBack) {
  start(2, "[0, 4, -4.5]", R"(
      {"name": "Tree", "position": [0, 0, -2], "components": [{"type": "MeshRenderer", "mesh": "tree", "height": 7}]},
      {"name": "Shop", "position": [30, 0, 0], "components": [{"type": "MeshRenderer", "mesh": "building",
        "size": [8, 6, 8]}]},
      {"name": "WallFace", "position": [0, 0, -5], "rotation": [0, 180, 0], "components": [{"type": "MeshRenderer",
        "mesh": "building", "size": [40, 12, 2]}]},)");
  auto* tree = worldPtr->scene().find("Tree")->getComponent<MeshRenderer>();
  auto* shop = worldPtr->scene().find("Shop")->getComponent<MeshRenderer>();
  auto* wall = worldPtr->scene().find("WallFace")->getComponent<MeshRenderer>();
  auto* body = worldPtr->scene().find("Car")->getComponent<MeshRenderer>();
  drive(0.0f, 1.0f);
  ASSERT_LT(controller->clearance().reach(), 9.0f) << "the camera stands in front of the wall";
  EXPECT_FLOAT_EQ(tree->material(1).color().a, OccluderFade::kFadedAlpha) << "the crown is in the way";
  EXPECT_FLOAT_EQ(wall->material(0).color().a, 1.0f) << "behind the camera";
  EXPECT_FLOAT_EQ(body->material(0).color().a, 1.0f);

  // The shop round the camera instead (no collider to keep it out).
  tree->object().transform().setPosition(Vec3(40, 0, 0));
  shop->object().transform().setPosition(Vec3(0, 0, -7.5f));
  drive(0.0f, 1.0f);
  EXPECT_EQ(tree->material(1).color(), (own[{tree, 1}])) << "its own colour, exactly";
  EXPECT_LT(shop->material(0).color().a, 1.0f);

  shop->object().transform().setPosition(Vec3(30, 0, 0));
  drive(0.0f, 1.0f);
  EXPECT_EQ(shop->material(0).color(), (own[{shop, 0}]));
  EXPECT_TRUE(controller->fade().faded().empty());
}

}  // namespace
}  // namespace bay::test
