// The chase camera: behind the car, swinging round in front when it reverses, snapping its
// height on a long frame; and the camera's mode button reporting each change. The game's car
// with its two follow views: the start view stays behind in reverse, the chase view is higher
// and farther and swings round.
#include <algorithm>
#include <regex>

#include <gtest/gtest.h>

#include "driving/car_camera.h"
#include "driving/chase_camera.h"
#include "game_registry.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "publisher/ad_show.h"
#include "support/shipped_content.h"
#include "support/test_world.h"
#include "support/vehicle_track.h"

namespace bay::test {
namespace {

class ChaseCameraTest : public ::testing::Test {
protected:
  ChaseCameraTest() {
    startGame(world.engine->publisher());
    world.writeScene("s", R"({"objects": [
      {"name": "Car", "components": [{"type": "CarViewConfig", "viewDistance": 7, "viewHeight": 2.5, "viewDamping": 3}],
       "children": [{"name": "Roof", "position": [0, 1.5, 0]}]},
      {"name": "cam", "position": [0, 3, -8], "components": [{"type": "CarCamera", "target": "Car", "mode": 2}]}]})");
    EXPECT_TRUE(world.engine->loadScene("s"));
    car = &world.scene().find("Car")->transform();
    cam = &world.scene().find("cam")->transform();
    controller = world.scene().find("cam")->getComponent<CarCamera>();
    world.frames(1);
  }
  ~ChaseCameraTest() override { AdShow::bind(nullptr); }
  // Moves the car `speed` m/s along its facing for `seconds`, one 1/60 s frame at a time.
  void drive(float speed, float seconds) {
    for (int i = 0; i < int(seconds * 60.0f); ++i) {
      car->setPosition(car->position() + car->forward() * (speed / 60.0f));
      world.frames(1);
    }
  }
  // The camera's place relative to the car: + in front of it, - behind.
  float ahead() const { return glm::dot(cam->position() - car->position(), car->forward()); }
  TestWorld world{[](Registry& r) { registerGame(r); }, true};
  Transform* car = nullptr;
  Transform* cam = nullptr;
  CarCamera* controller = nullptr;
};

TEST_F(ChaseCameraTest, FollowsBehindAndSwingsInFrontWhenReversing) {
  ChaseCamera& chase = controller->chase();
  EXPECT_FLOAT_EQ(chase.distance, 7.0f) << "from the car's view configuration";
  EXPECT_FLOAT_EQ(chase.height, 2.5f);
  drive(8.0f, 3.0f);
  EXPECT_NEAR(ahead(), -7.0f, 0.5f) << "behind at the view distance";
  const float heading = headingOf(cam->rotation());
  drive(0.0f, 2.0f);
  EXPECT_NEAR(headingOf(cam->rotation()), heading, 0.01f) << "a car at rest keeps the camera's heading";

  drive(-5.0f, 4.0f);
  EXPECT_GT(ahead(), 5.0f) << "reversing: in front of the car";
  EXPECT_LT(glm::dot(cam->forward(), car->forward()), -0.9f) << "looking back at it";

  chase.followVelocity = false;
  drive(-5.0f, 4.0f);
  EXPECT_LT(ahead(), -5.0f) << "following the facing, it stays behind";
}

TEST_F(ChaseCameraTest, ALongFrameSnapsTheHeight) {
  car->setPosition(Vec3(0, 4, 0));
  world.frames(1, 1.0f);
  EXPECT_FLOAT_EQ(cam->position().y, 4.0f + 2.5f);
}

TEST_F(ChaseCameraTest, FollowsTheSecondLookAtPointWhenTheCarHasOne) {
  Object* roof = world.scene().findPath("Car/Roof");
  world.scene().find("Car")->getComponent<CarViewConfig>()->lookAtPoint2 = roof;
  controller->target = nullptr;
  world.frames(1);
  controller->target = world.scene().find("Car");  // taken again: the view configuration is read
  world.frames(240);
  EXPECT_EQ(controller->chase().target2, roof);
  EXPECT_NEAR(cam->position().y, 1.5f + 2.5f, 0.05f) << "rises with the roof point";
}

TEST_F(ChaseCameraTest, EveryModeChangeIsReported) {
  controller->mode = 1;
  world.frames(1);
  const std::size_t before = world.requests().size();
  std::vector<int> visited;
  for (int i = 0; i < 3; ++i) {
    controller->nextCameraMode();
    world.frames(1);
    visited.push_back(controller->activeMode());
  }
  EXPECT_EQ(visited, (std::vector<int>{2, 0, 1}));
  controller->setEnabled(false);
  controller->nextCameraMode();
  EXPECT_EQ(controller->mode, 1) << "a switched-off camera keeps its mode";
  const auto all = world.requests();
  const long reports = std::count(all.begin() + long(before), all.end(), "ADShowNative 107");
  EXPECT_EQ(reports, 4) << "AdOther on each of the four calls, the switched-off one included";
}

// The camera mode the gameplay scene starts in.
int shippedStartMode() {
  std::smatch m;
  const std::string s = readShippedContent("scenes/free.json");
  if (!std::regex_search(s, m, std::regex(R"re("type": "CarCamera"[^}]*"mode": (\d))re"))) return -1;
  return std::stoi(m[1]);
}

class GameCarViews : public ::testing::Test {
protected:
  GameCarViews() {
    Object* o = track.world.scene().createObject("cam");
    camera = o->addComponent<CarCamera>();
    camera->target = track.object;
    cam = &o->transform();
  }
  ~GameCarViews() override { AdShow::bind(nullptr); }
  Transform& car() const { return track.object->transform(); }
  // The camera's place from the car: along its facing (- behind), and above it.
  float ahead() const { return glm::dot(cam->position() - car().position(), car().forward()); }
  float above() const { return cam->position().y - car().position().y; }
  VehicleTrack track;
  CarCamera* camera = nullptr;
  Transform* cam = nullptr;
};

TEST_F(GameCarViews, TheStartViewStaysBehindInReverseAndTheChaseViewSwingsRound) {
  const int start = shippedStartMode();
  ASSERT_EQ(start, 1) << "the gameplay scene starts in the view that follows the car's facing";
  camera->mode = start;
  track.step(100);
  const float nearBehind = -ahead(), nearAbove = above();
  EXPECT_NEAR(nearBehind, 7.0f, 0.5f);

  track.car->throttleInput = -1.0f;  // reverse, as a parking player does
  track.step(300);
  ASSERT_LT(track.car->speed(), -3.0f) << "reversing";
  EXPECT_LT(ahead(), -6.0f) << "the start view stays behind the reversing car";
  EXPECT_GT(glm::dot(cam->forward(), car().forward()), 0.9f) << "looking the way the car faces";

  // The next view: the chase camera, higher and farther; reversing, it comes round in front.
  track.car->throttleInput = 0.0f;
  track.car->brakeInput = 1.0f;
  track.step(150);
  ASSERT_NEAR(track.car->speed(), 0.0f, 0.1f);
  track.car->brakeInput = 0.0f;
  camera->nextCameraMode();
  track.step(150);
  ASSERT_EQ(camera->activeMode(), 2);
  EXPECT_GT(-ahead(), nearBehind + 2.5f) << "farther back";
  EXPECT_GT(above(), nearAbove + 1.5f) << "higher";
  track.car->throttleInput = -1.0f;
  track.step(300);
  EXPECT_GT(ahead(), 6.0f) << "the chase camera turns after the way the car travels";
}

TEST(CarViewConfigData, ANegativeChaseDistanceOrHeightIsAnError) {
  for (const char* field : {"chaseDistance", "chaseHeight"}) {
    TestWorld world{[](Registry& r) { registerGame(r); }};
    world.writeScene("s", std::string(R"({"objects": [{"name": "Car", "components": [{"type": "CarViewConfig", ")") +
                              field + R"(": -2}]}]})");
    ASSERT_TRUE(world.engine->loadScene("s"));
    EXPECT_TRUE(world.logged(std::string("CarViewConfig on Car: ") + field + " must be 0 or more")) << field;
    auto* config = world.scene().find("Car")->getComponent<CarViewConfig>();
    EXPECT_EQ(std::string(field) == "chaseDistance" ? config->chaseDistance : config->chaseHeight, 0.0f);
  }
}

}  // namespace
}  // namespace bay::test
