// Steering: the touch wheel (layout, turning, dead zone, release), the arrows and the tilt.
#include <cmath>

#include <gtest/gtest.h>

#include "controls/arrow_steering.h"
#include "controls/control_panel.h"
#include "controls/steering_wheel.h"
#include "controls/tilt_steering.h"
#include "engine/core/access.h"
#include "platform/input.h"
#include "platform/store.h"
#include "support/shipped_game.h"

namespace bay::test {
namespace {

class Steering : public ShippedGame {
protected:
  Steering() : ShippedGame({.ownScenes = true}) {
    world.writeScene("free", R"({"objects": [{"name": "Wheel", "components": [{"type": "steer"}]},
      {"name": "Arrows", "active": false, "components": [{"type": "ok_kontrol"}]},
      {"name": "Tilt", "active": false, "components": [{"type": "tilt"}]}]})");
  }
  void start(int control = 0, Vec2 screen = {1920, 1080}) {
    world.store->setInt("control", control);
    InputFeed(world.engine->input()).setScreenSize(screen);
    ASSERT_TRUE(world.engine->loadScene("free"));
    world.frames(1);
    wheel = world.scene().find("Wheel")->getComponent<SteeringWheel>();
  }
  // One frame with finger 0 at `angle` degrees clockwise from straight up, `radius` pixels
  // from the wheel's centre.
  void finger(TouchPhase phase, float angle, float radius = 100.0f) {
    const float a = glm::radians(angle);
    InputFeed(world.engine->input()).setTouch({0, phase, wheel->wheelCenter + Vec2(std::sin(a), std::cos(a)) * radius});
    world.frames(1);
  }
  SteeringWheel* wheel = nullptr;
};

TEST_F(Steering, TheWheelSitsInABottomCornerScaledByTheWidth) {
  start(0, {2400, 1080});
  const float S = 600.0f;
  EXPECT_FLOAT_EQ(wheel->wheelPosition.w, S);
  EXPECT_FLOAT_EQ(wheel->wheelPosition.x, (2400.0f - S) * 0.01f);
  EXPECT_FLOAT_EQ(wheel->wheelPosition.y, 1080.0f - S - 5.0f) << "5 px above the bottom (drawing y runs down)";
  EXPECT_FLOAT_EQ(wheel->wheelCenter.x, (2400.0f - S) * 0.01f + S / 2);
  EXPECT_FLOAT_EQ(wheel->wheelCenter.y, 5.0f + S / 2) << "touch y runs up";
  start(1, {2400, 1080});
  EXPECT_FLOAT_EQ(wheel->wheelPosition.x + wheel->wheelPosition.w, 2400.0f) << "flush with the right edge";
}

TEST_F(Steering, TurningTheFingerTurnsTheWheel) {
  start();
  finger(TouchPhase::Began, 5.0f);
  EXPECT_TRUE(SteeringWheel::wheelBeingHeld);
  for (float a = 15.0f; a <= 95.0f; a += 10.0f) finger(TouchPhase::Moved, a);
  EXPECT_NEAR(SteeringWheel::wheelAngle, -90.0f, 1e-3f) << "clockwise on the right half turns right";
  for (float a = 85.0f; a >= 5.0f; a -= 10.0f) finger(TouchPhase::Moved, a);
  EXPECT_NEAR(SteeringWheel::wheelAngle, 0.0f, 1e-3f);

  // The dead zone turns nothing but keeps following, so leaving it doesn't jump.
  finger(TouchPhase::Moved, 90.0f, 10.0f);
  EXPECT_NEAR(SteeringWheel::wheelAngle, 0.0f, 1e-3f);
  finger(TouchPhase::Moved, 100.0f, 100.0f);
  EXPECT_NEAR(SteeringWheel::wheelAngle, -10.0f, 1e-3f);

  // A held wheel stops at full lock, however far the finger goes on turning.
  for (int lap = 0; lap < 4; ++lap) {
    for (float a = 110.0f; a <= 175.0f; a += 10.0f) finger(TouchPhase::Moved, a);  // down the right
    for (float a = 175.0f; a >= 5.0f; a -= 10.0f) finger(TouchPhase::Moved, -a);   // up the left
    finger(TouchPhase::Moved, 100.0f);
  }
  EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, -500.0f);
  finger(TouchPhase::Ended, 100.0f);
  EXPECT_FALSE(SteeringWheel::wheelBeingHeld);
}

TEST_F(Steering, AReleasedWheelSpringsBack) {
  start();
  finger(TouchPhase::Began, 0.0f);
  finger(TouchPhase::Ended, 0.0f);
  EXPECT_FALSE(SteeringWheel::wheelBeingHeld);
  SteeringWheel::wheelAngle = 300.0f;
  world.frames(35);
  EXPECT_GT(SteeringWheel::wheelAngle, 0.0f) << "500 degrees a second: not back after 35 frames";
  world.frames(1);
  EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 0.0f) << "back after 0.6 s";
  SteeringWheel::wheelAngle = 2.0f;
  world.frames(1);
  EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 0.0f) << "a step past zero lands on it";
}

TEST_F(Steering, OnlyAFingerThatTouchesDownOnTheWheelTakesIt) {
  start();
  InputFeed(world.engine->input()).setTouch({0, TouchPhase::Began, {1800, 900}});
  world.frames(1);
  EXPECT_FALSE(SteeringWheel::wheelBeingHeld) << "began outside";
  InputFeed(world.engine->input()).setTouch({0, TouchPhase::Moved, wheel->wheelCenter + Vec2(50, 50)});
  world.frames(1);
  EXPECT_FALSE(SteeringWheel::wheelBeingHeld) << "slid onto the wheel";
  InputFeed(world.engine->input()).setTouch({0, TouchPhase::Ended, wheel->wheelCenter});
  world.frames(1);
  InputFeed(world.engine->input()).setTouch({3, TouchPhase::Began, wheel->wheelCenter + Vec2(0, 100)});
  world.frames(1);
  EXPECT_TRUE(SteeringWheel::wheelBeingHeld);
  EXPECT_EQ(wheel->touchId, 3);
}

TEST_F(Steering, ArrowsTurnAt900DegreesASecondAndComeBack) {
  start();
  world.scene().findPath("Wheel")->setActive(false);
  world.scene().findPath("Arrows")->setActive(true);
  world.frames(1);  // the arrows start: nothing held
  ArrowSteering::sol_deger = true;
  world.frames(33);
  EXPECT_LT(SteeringWheel::wheelAngle, 500.0f);
  world.frames(1);
  EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 500.0f) << "full lock after 0.56 s";
  world.frames(26);
  EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 500.0f);
  ArrowSteering::sol_deger = false;
  ArrowSteering::sol_deger2 = true;
  world.frames(34);
  EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 0.0f);
  EXPECT_FALSE(ArrowSteering::sol_deger2);

  // Released while turned the other way: the middle at the next frame.
  SteeringWheel::wheelAngle = -40.0f;
  ArrowSteering::sol_deger2 = true;
  world.frames(1);
  EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 0.0f);
}

TEST_F(Steering, TiltSteersWithoutLimit) {
  start();
  world.scene().findPath("Wheel")->setActive(false);
  world.scene().findPath("Tilt")->setActive(true);
  for (auto [x, angle] : {std::pair{0.2f, -100.0f}, {-1.0f, 500.0f}, {1.3f, -650.0f}}) {
    InputFeed(world.engine->input()).setAcceleration({x, -0.9f, 0.0f});
    world.frames(1);
    EXPECT_NEAR(SteeringWheel::wheelAngle, angle, 1e-3f) << "x " << x << " g";
  }
}

TEST_F(Steering, TiltGivesWayToTheSteerKeysAndStopsAtAResult) {
  start();
  world.scene().findPath("Wheel")->setActive(false);
  world.scene().findPath("Tilt")->setActive(true);
  InputFeed(world.engine->input()).setAcceleration({0.2f, -0.98f, 0.0f});
  // A key held, or the wheel coming back from one: the arrows' steering has the wheel.
  for (bool* flag :
       {&ArrowSteering::sol_deger, &ArrowSteering::sag_deger, &ArrowSteering::sol_deger2, &ArrowSteering::sag_deger2}) {
    SteeringWheel::wheelAngle = 321.0f;
    *flag = true;
    world.frames(1);
    EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 321.0f);
    *flag = false;
  }
  world.frames(1);
  EXPECT_NEAR(SteeringWheel::wheelAngle, -100.0f, 1e-3f);

  SteeringWheel::wheelAngle = 0.0f;
  ControlPanel::resultShown = true;
  world.frames(1);
  EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 0.0f) << "nothing steers behind the result panel";
}

}  // namespace
}  // namespace bay::test
