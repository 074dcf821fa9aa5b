// Steering: the touch wheel (layout, turning, dead zone, release), the arrows and the tilt, and
// the player's steering feel for each of them, stored in the settings.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/arrow_steering.h"
#include "controls/control_panel.h"
#include "controls/steering_feel.h"
#include "controls/steering_wheel.h"
#include "controls/tilt_steering.h"
#include "engine/core/access.h"
#include "engine/store/sqlite_store.h"
#include "platform/input.h"
#include "platform/store.h"
#include "state/persistent_keys.h"
#include "support/shipped_game.h"

namespace bay::test {
namespace {

// Checks steering end to end: settings go into the store, a small scene is loaded, touches or
// accelerations are fed in, frames run, and the resulting wheel angle is compared. The wheel,
// arrows and tilt all write one shared static angle in degrees, positive to the left, with full
// lock at 500. The arrows also talk through static flags, so tests can plant an angle or a flag
// directly. Only the wheel object begins active; another scheme is tested by switching it off
// first. Some tests skip the scene and call the steering functions themselves, passing the speed
// as an argument.
class Steering : public ShippedGame {
protected:
  Steering() : ShippedGame({.ownScenes = true}) {
    world.writeScene("free", R"({"objects": [{"name": "Wheel", "components": [{"type": "steer"}]},
      {"name": "Arrows", "active": false, "components": [{"type": "ok_kontrol"}]},
      {"name": "Tilt", "active": false, "components": [{"type": "tilt"}]}]})");
  }
  // The store and screen size are set before the scene loads, and one frame runs before the
  // component is fetched, so the layout has been worked out when a test reads it. Calling it again
  // reloads the scene with new settings.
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
    // Sine goes to x and cosine to y because the angle counts from straight up: 0 is above the
    // centre, 90 is to its right, and negative angles lie on the left half.
    InputFeed(world.engine->input()).setTouch({0, phase, wheel->wheelCenter + Vec2(std::sin(a), std::cos(a)) * radius});
    world.frames(1);
  }
  // Swaps the wheel for another scheme's component, which starts in the next frame.
  void use(const char* scheme) {
    world.scene().findPath("Wheel")->setActive(false);
    world.scene().findPath(scheme)->setActive(true);
    // Without this frame a test would press an arrow before its component has started.
    world.frames(1);
  }
  // Null until start() runs, and fetched again by each start(), since a reload builds a new scene.
  // use() leaves it pointing at the switched-off wheel.
  SteeringWheel* wheel = nullptr;
};

// A feel with some parts away from their defaults.
SteeringFeel feel(SteerScheme scheme, float sens, float curve = 1.0f, float lock = 1.0f, float back = 1.0f) {
  // The dead zone is not a parameter, so it keeps the scheme's default; a test that needs another
  // one sets it on the result.
  SteeringFeel f = SteeringFeel::defaults(scheme);
  f.sensitivity = sens;
  f.curve = curve;
  f.lockAtSpeed = lock;
  f.returnRate = back;
  return f;
}

TEST_F(Steering, TheWheelSitsInABottomCornerScaledByTheWidth) {
  start(0, {2400, 1080});
  const float S = 600.0f;
  EXPECT_FLOAT_EQ(wheel->wheelPosition.w, S);
  // At 2400 pixels the wheel is 600 wide, which leaves 1800 free; one hundredth of that puts its
  // left edge at 18 and its centre at 318.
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
  // The finger goes round in steps of 10 degrees, one per frame, because the wheel adds up the
  // change between frames. From 5 to 95 that makes 90 degrees.
  for (float a = 15.0f; a <= 95.0f; a += 10.0f) finger(TouchPhase::Moved, a);
  EXPECT_NEAR(SteeringWheel::wheelAngle, -90.0f, 1e-3f) << "clockwise on the right half turns right";
  for (float a = 85.0f; a >= 5.0f; a -= 10.0f) finger(TouchPhase::Moved, a);
  EXPECT_NEAR(SteeringWheel::wheelAngle, 0.0f, 1e-3f);

  // The dead zone turns nothing but keeps following, so leaving it doesn't jump.
  finger(TouchPhase::Moved, 90.0f, 10.0f);
  // The finger went from 5 to 90 degrees inside the dead zone, and those 85 degrees are dropped.
  // The next move is measured from 90, so reaching 100 turns the wheel by 10 and not by 95.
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
  // The angle is planted after the release, as a held wheel would not spring back. At 60 frames a
  // second the return takes 8.33 degrees a frame: 35 frames leave about 8.3 of the 300, and the
  // 36th reaches zero.
  SteeringWheel::wheelAngle = 300.0f;
  world.frames(35);
  EXPECT_GT(SteeringWheel::wheelAngle, 0.0f) << "500 degrees a second: not back after 35 frames";
  world.frames(1);
  EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 0.0f) << "back after 0.6 s";
  // Less than one frame's step, so a return that didn't stop at zero would swing to about -6.3.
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
  // Finger 0 is lifted first, so that finger 3 is the only one down and the wheel has to remember
  // the finger's own id, not its place in a list.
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
  // At 15 degrees a frame, 33 frames give 495; the 34th would give 510 and is cut to 500.
  world.frames(33);
  EXPECT_LT(SteeringWheel::wheelAngle, 500.0f);
  world.frames(1);
  EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 500.0f) << "full lock after 0.56 s";
  world.frames(26);
  EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 500.0f);
  ArrowSteering::sol_deger = false;
  ArrowSteering::sol_deger2 = true;
  // The way back runs at the same rate: 33 frames leave 5 degrees, and the 34th lands on zero and
  // clears the flag that drives the return.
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
  // The angle is -500 times the sideways g, so 1.3 g gives -650, past full lock. One frame is
  // enough for each value because the tilt sets the angle outright instead of moving towards it.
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
    // A value this tilt can't produce, as 0.2 g gives -100. The arrows object is inactive, so an
    // unchanged 321 shows that the tilt kept its hands off.
    SteeringWheel::wheelAngle = 321.0f;
    *flag = true;
    world.frames(1);
    EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 321.0f);
    *flag = false;
  }
  world.frames(1);
  EXPECT_NEAR(SteeringWheel::wheelAngle, -100.0f, 1e-3f);

  // Zero is planted because the tilt would otherwise have left -100 here, and a tilt that still
  // steered could not be told from one that stopped.
  SteeringWheel::wheelAngle = 0.0f;
  ControlPanel::resultShown = true;
  world.frames(1);
  EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 0.0f) << "nothing steers behind the result panel";
}

TEST_F(Steering, TheArrowsFollowTheirStoredFeelOverTime) {
  // Held from the middle: the angle after 0.2, 0.4 and 0.6 s; then from full lock, let go for 0.2 s.
  struct Case {
    const char* what;
    SteeringFeel feel;
    float at[3];
    float afterRelease;
  };
  // The curve bends the share of full lock: 0.2 s of holding is 180 of 500, or 0.36, and squared
  // that is 0.1296, or 64.8 degrees. The return runs back along the same curve: 320 of 500 is
  // 0.64, squared 0.4096, or 204.8. Sensitivity scales only the way out, so the half-sensitive
  // case still returns to 320; the return rate scales only the way back, 500 - 90 = 410.
  const Case cases[] = {
      {"as it always was: full lock in 0.56 s", feel(SteerScheme::Arrows, 1.0f), {180, 360, 500}, 320},
      {"half as sensitive", feel(SteerScheme::Arrows, 0.5f), {90, 180, 270}, 320},
      {"a squared curve: gentle at first", feel(SteerScheme::Arrows, 1.0f, 2.0f), {64.8f, 259.2f, 500}, 204.8f},
      {"both", feel(SteerScheme::Arrows, 0.5f, 2.0f), {16.2f, 64.8f, 145.8f}, 204.8f},
      {"a slow return", feel(SteerScheme::Arrows, 1.0f, 1.0f, 1.0f, 0.5f), {180, 360, 500}, 410},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stored before the scene loads, so the fresh component comes up with this case's feel.
    c.feel.write(*world.store, SteerScheme::Arrows);
    start();
    use("Arrows");
    ASSERT_FLOAT_EQ(SteeringWheel::wheelAngle, 0.0f);
    ArrowSteering::sol_deger = true;
    for (float expected : c.at) {
      world.frames(12);
      EXPECT_NEAR(SteeringWheel::wheelAngle, expected, 0.05f);
    }
    // Another second brings even the slowest case to the stop, so each release begins at exactly
    // 500.
    world.frames(60);
    EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 500.0f);
    ArrowSteering::sol_deger = false;
    ArrowSteering::sol_deger2 = true;
    world.frames(12);
    EXPECT_NEAR(SteeringWheel::wheelAngle, c.afterRelease, 0.05f);
    // Two more seconds are ample even at half the return rate, which needs about 0.9 s for the
    // remaining 410 degrees.
    world.frames(120);
    EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 0.0f) << "back in the middle by itself";
    EXPECT_FALSE(ArrowSteering::sol_deger2);
  }
}

TEST_F(Steering, TheWheelFollowsItsStoredFeel) {
  // The finger turned from 5 to 95 degrees clockwise, 100 pixels out; then let go at 300.
  struct Case {
    const char* what;
    SteeringFeel feel;
    float turned;
    int framesBack;  // frames a wheel let go at 300 takes to reach the middle
  };
  SteeringFeel wideDeadZone = SteeringFeel::defaults(SteerScheme::Wheel);
  // Wider than the 100 pixels at which finger() places the touch, so the whole turn happens inside
  // it.
  wideDeadZone.deadZone = 150.0f;
  // The squared curve turns 90 of 500, or 0.18, into 0.0324, which is 16.2 degrees. Unlike the
  // arrows, the wheel's return ignores the curve: from 300 it takes the same 36 frames with or
  // without it, and only the return rate changes that.
  const Case cases[] = {
      {"as it always was", feel(SteerScheme::Wheel, 1.0f), -90, 36},
      {"twice as sensitive", feel(SteerScheme::Wheel, 2.0f), -180, 36},
      {"half as sensitive", feel(SteerScheme::Wheel, 0.5f), -45, 36},
      {"a squared curve", feel(SteerScheme::Wheel, 1.0f, 2.0f), -16.2f, 36},
      {"a finger inside the dead zone turns nothing", wideDeadZone, 0, 36},
      {"a return twice as fast", feel(SteerScheme::Wheel, 1.0f, 1.0f, 1.0f, 2.0f), -90, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.feel.write(*world.store, SteerScheme::Wheel);
    start();
    finger(TouchPhase::Began, 5.0f);
    for (float a = 15.0f; a <= 95.0f; a += 10.0f) finger(TouchPhase::Moved, a);
    EXPECT_NEAR(SteeringWheel::wheelAngle, c.turned, 1e-3f);
    finger(TouchPhase::Ended, 95.0f);
    // Each case returns from the same planted angle, whatever its own turn gave, so the frame
    // counts can be compared.
    SteeringWheel::wheelAngle = 300.0f;
    world.frames(c.framesBack - 1);
    EXPECT_GT(SteeringWheel::wheelAngle, 0.0f);
    world.frames(1);
    EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 0.0f);
  }
}

TEST_F(Steering, TheTiltFollowsItsCentreRangeAndFeel) {
  struct Case {
    const char* what;
    TiltSetting tilt;
    SteeringFeel feel;
    float x;      // g sideways
    float angle;  // degrees, + left
  };
  const SteeringFeel plain = SteeringFeel::defaults(SteerScheme::Tilt);
  SteeringFeel deadZone = plain;
  deadZone.deadZone = 0.1f;
  // The centre is taken off the tilt and the rest divided by the range: -0.2 with a centre of 0.3
  // is -0.5, so 250 degrees left. The dead zone stretches what lies beyond its edge over the full
  // way: (0.55 - 0.1) / (1 - 0.1) = 0.5, so -250. The curve keeps the side: -0.5 squared counts as
  // a quarter to the left, 125.
  const Case cases[] = {
      {"as it always was", {}, plain, 0.2f, -100},
      {"held at its centre is straight ahead", {0.3f, 1.0f}, plain, 0.3f, 0},
      {"a centre to the left: straight ahead is left of it", {-0.3f, 1.0f}, plain, -0.3f, 0},
      {"tilted left of the centre", {0.3f, 1.0f}, plain, -0.2f, 250},
      {"a half range: full lock at half the tilt", {0.0f, 0.5f}, plain, 0.5f, -500},
      {"past the range, past full lock", {0.0f, 0.5f}, plain, 0.6f, -600},
      {"inside the dead zone", {}, deadZone, 0.05f, 0},
      {"beyond the dead zone, from its edge", {}, deadZone, 0.55f, -250},
      {"a squared curve", {}, feel(SteerScheme::Tilt, 1.0f, 2.0f), -0.5f, 125},
      {"twice as sensitive", {}, feel(SteerScheme::Tilt, 2.0f), 0.2f, -200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Speed 0 keeps the whole lock, so only the centre, range and feel can change the result.
    EXPECT_NEAR(TiltSteering::wheelAngleFor(c.x, c.tilt, c.feel, 0.0f), c.angle, 1e-3f);
    // The same through the tilt component, from the store.
    c.tilt.write(*world.store);
    c.feel.write(*world.store, SteerScheme::Tilt);
    start();
    use("Tilt");
    InputFeed(world.engine->input()).setAcceleration({c.x, -0.9f, 0.0f});
    world.frames(1);
    EXPECT_NEAR(SteeringWheel::wheelAngle, c.angle, 1e-3f);
  }
}

TEST_F(Steering, LockShrinksWithSpeedForTheArrowsKeysAndTilt) {
  // Full lock up to parking speed, then down along the way to the share left at 60 km/h.
  struct Case {
    float lockAtSpeed;
    float kmh;
    float lock;
  };
  // The values fit a straight line from 10 to 60 km/h. At 20 km/h a fifth of the way is done, so a
  // share of 0.5 loses a fifth of 250 and leaves 450, and a share of 0.2 loses a fifth of 400 and
  // leaves 420. Above 60 the lock stays as it is.
  const Case cases[] = {
      {1.0f, 0, 500}, {1.0f, 20, 500}, {1.0f, 60, 500},                   // as it always was
      {0.5f, 0, 500}, {0.5f, 20, 450}, {0.5f, 60, 250}, {0.5f, 120, 250},  // half the lock at speed
      {0.2f, 0, 500}, {0.2f, 20, 420}, {0.2f, 60, 100}, {0.2f, -20, 420},  // reversing counts too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lock at speed " << c.lockAtSpeed << ", " << c.kmh << " km/h");
    for (SteerScheme scheme : {SteerScheme::Arrows, SteerScheme::Keys}) {
      const SteeringFeel f = feel(scheme, 1.0f, 1.0f, c.lockAtSpeed);
      SteeringWheel::wheelAngle = 0.0f;
      ArrowSteering::sag_deger = true;
      // One second in frame-sized steps could turn 900 degrees, so the angle ends at the lock for
      // this speed and not short of it.
      for (int i = 0; i < 60; ++i) ArrowSteering::steerArrows(1.0f / 60.0f, f, c.kmh);
      EXPECT_NEAR(SteeringWheel::wheelAngle, -c.lock, 1e-3f) << "held right";
      ArrowSteering::sag_deger = false;
      ArrowSteering::sag_deger2 = true;
      for (int i = 0; i < 60; ++i) ArrowSteering::steerArrows(1.0f / 60.0f, f, c.kmh);
      EXPECT_FLOAT_EQ(SteeringWheel::wheelAngle, 0.0f) << "let go";
    }
    const SteeringFeel tilt = feel(SteerScheme::Tilt, 1.0f, 1.0f, c.lockAtSpeed);
    EXPECT_NEAR(TiltSteering::wheelAngleFor(-1.0f, {}, tilt, c.kmh), c.lock, 1e-3f) << "tilted fully left";
  }
  // Slowing down with the arrow held opens the lock up again: the wheel turns on from where it
  // is, at its own rate, without a jump.
  const SteeringFeel f = feel(SteerScheme::Arrows, 1.0f, 1.0f, 0.5f);
  ArrowSteering::sol_deger = true;
  // A single step of a whole second would turn 900 degrees; the lock at 60 km/h stops it at 250.
  ArrowSteering::steerArrows(1.0f, f, 60.0f);
  EXPECT_NEAR(SteeringWheel::wheelAngle, 250.0f, 1e-3f);
  // At 5 km/h the lock is 500 again, but one frame adds just 15 degrees to the 250. Keeping the
  // share of the lock instead of the angle would throw the wheel straight to 500.
  ArrowSteering::steerArrows(1.0f / 60.0f, f, 5.0f);
  EXPECT_NEAR(SteeringWheel::wheelAngle, 265.0f, 1e-3f);
  for (int i = 0; i < 20; ++i) ArrowSteering::steerArrows(1.0f / 60.0f, f, 5.0f);
  EXPECT_NEAR(SteeringWheel::wheelAngle, 500.0f, 1e-3f);
}

TEST_F(Steering, TheFeelIsStoredAndReadBackFromTheReopenedStore) {
  SteeringFeel wheelFeel = feel(SteerScheme::Wheel, 1.5f, 1.5f, 1.0f, 0.8f);
  wheelFeel.deadZone = 40.0f;
  SteeringFeel tiltFeel = feel(SteerScheme::Tilt, 0.7f, 2.0f, 0.4f, 1.0f);
  tiltFeel.deadZone = 0.05f;
  const std::pair<SteerScheme, SteeringFeel> feels[] = {{SteerScheme::Wheel, wheelFeel},
                                                        {SteerScheme::Arrows, feel(SteerScheme::Arrows, 0.6f, 1.8f, 0.5f, 1.2f)},
                                                        {SteerScheme::Tilt, tiltFeel},
                                                        {SteerScheme::Keys, feel(SteerScheme::Keys, 0.5f, 1.0f, 0.3f, 2.0f)}};
  // All the schemes are written before one is read back, so two schemes sharing a key would show
  // up as a wrong value.
  for (const auto& [scheme, f] : feels) f.write(*world.store, scheme);
  const TiltSetting tilt{0.35f, 0.6f};
  tilt.write(*world.store);

  // A second connection to the same file, as the next start of the game opens it.
  const std::unique_ptr<SqliteStore> reopened = SqliteStore::open(world.data.file("settings.db"), world.log);
  ASSERT_TRUE(reopened);
  for (const auto& [scheme, f] : feels) {
    const SteeringFeel back = SteeringFeel::read(*reopened, scheme);
    SCOPED_TRACE(steeringFeelKey(scheme, ""));
    EXPECT_FLOAT_EQ(back.sensitivity, f.sensitivity);
    EXPECT_FLOAT_EQ(back.deadZone, f.deadZone);
    EXPECT_FLOAT_EQ(back.curve, f.curve);
    EXPECT_FLOAT_EQ(back.lockAtSpeed, f.lockAtSpeed);
    EXPECT_FLOAT_EQ(back.returnRate, f.returnRate);
  }
  EXPECT_FLOAT_EQ(TiltSetting::read(*reopened).centre, 0.35f);
  EXPECT_FLOAT_EQ(TiltSetting::read(*reopened).range, 0.6f);
  for (SteerScheme scheme : kSteerSchemes)
    EXPECT_TRUE(keys::isGameKey(steeringFeelKey(scheme, "sens"))) << "no download may store under them";
  EXPECT_TRUE(keys::isGameKey("tilt_centre"));
  EXPECT_TRUE(keys::isGameKey("tilt_range"));
}

TEST_F(Steering, ADamagedFeelIsBroughtBackInsideWhatTheSettingsOffer) {
  Store& store = *world.store;
  store.setFloat(keys::tiltRange.name, 0.0f);  // would divide by nothing
  store.setFloat(keys::tiltCentre.name, std::numeric_limits<float>::quiet_NaN());
  // A number out of range goes to the nearest allowed end, here 0.2, as the tilt range of 0 does.
  // Something that is no usable number, like the NaN centre or the text for the curve, gives the
  // neutral value instead: 0 for the centre, 1 for the curve.
  store.setFloat(steeringFeelKey(SteerScheme::Arrows, "sens"), -4.0f);
  store.setString(steeringFeelKey(SteerScheme::Arrows, "curve"), "steep");
  store.setFloat(steeringFeelKey(SteerScheme::Keys, "dead"), 7.0f);
  const TiltSetting tilt = TiltSetting::read(store);
  EXPECT_FLOAT_EQ(tilt.range, 0.2f);
  EXPECT_FLOAT_EQ(tilt.centre, 0.0f);
  const SteeringFeel arrows = SteeringFeel::read(store, SteerScheme::Arrows);
  EXPECT_FLOAT_EQ(arrows.sensitivity, 0.2f);
  EXPECT_FLOAT_EQ(arrows.curve, 1.0f);
  EXPECT_LT(SteeringFeel::read(store, SteerScheme::Keys).deadZone, 1.0f) << "the stick can still steer";
}

}  // namespace
}  // namespace bay::test
