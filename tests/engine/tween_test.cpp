// Tweens of local position and rotation: easing, loops, game time.
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace bay::test {
namespace {

class Tweening : public ::testing::Test {
protected:
  // The members are built before this body runs, so world is ready here and panel gets its real
  // value. EXPECT is used because an ASSERT cannot return out of a constructor.
  Tweening() {
    world.writeScene("s", R"({"objects": [{"name": "Panel", "position": [0, 0, 0]}]})");
    EXPECT_TRUE(world.engine->loadScene("s"));
    panel = world.scene().find("Panel");
  }
  float heading() const { return panel->transform().localEulerAngles().y; }
  TestWorld world;
  Object* panel = nullptr;
  TweenSystem& tweens() { return world.engine->tweens(); }
};

TEST(Easing, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
  for (Ease e : {Ease::Linear, Ease::ExpoInOut, Ease::ExpoOut}) {
    // A plain exponential approaches its limit without reaching it, so exact equality checks that
    // the curve really meets both ends.
    EXPECT_EQ(ease(e, 0.0f), 0.0f);
    EXPECT_EQ(ease(e, 1.0f), 1.0f);
  }
  EXPECT_FLOAT_EQ(ease(Ease::Linear, 0.25f), 0.25f);
  EXPECT_NEAR(ease(Ease::ExpoInOut, 0.5f), 0.5f, 1e-6);
  EXPECT_LT(ease(Ease::ExpoInOut, 0.25f), 0.05f);  // slow start
  EXPECT_GT(ease(Ease::ExpoOut, 0.25f), 0.8f);     // fast start, long settle
}

TEST_F(Tweening, MoveLandsExactlyOnTheTargetAfterTheDefaultSecond) {
  TweenHandle h = tweens().moveTo(*panel, Vec3(100, 0, 0));
  world.frames(30, 1.0f / 60);
  float mid = panel->transform().localPosition().x;
  EXPECT_GT(mid, 90.0f);  // exponential out: most of the way at half time
  EXPECT_LT(mid, 100.0f);
  // 61 frames in all, one more than 60, because rounding could leave sixty steps of 1/60 just
  // short of a full second.
  world.frames(31, 1.0f / 60);
  EXPECT_EQ(panel->transform().localPosition(), Vec3(100, 0, 0));
  EXPECT_FALSE(tweens().isPlaying(h));
}

TEST_F(Tweening, EndlessLoopRestartsFromWhereTheSpinBegan) {
  TweenOptions spin;
  spin.ease = Ease::Linear;
  spin.loop = LoopType::Loop;
  tweens().rotateBy(*panel, Vec3(0, 180, 0), spin);
  world.frames(1, 0.5f);
  EXPECT_NEAR(heading(), 90.0f, 0.01f);
  // The second turn starts again from heading 0, so 0.25 s at 180 degrees a second gives 45, not
  // 225.
  world.frames(1, 0.75f);  // 1.25 s: a quarter into the second turn
  EXPECT_NEAR(heading(), 45.0f, 0.01f);
  world.frames(100, 0.1f);
  EXPECT_EQ(tweens().count(), 1u);
}

TEST_F(Tweening, CountedPingPongGoesThereAndBackThenEnds) {
  TweenOptions opt;
  opt.ease = Ease::Linear;
  opt.loop = LoopType::PingPong;
  // A loop is one leg: y reaches 10 after 1 s, is back at 5 after 1.5 s and ends at 0 after 2 s.
  opt.loops = 2;
  TweenHandle h = tweens().moveBy(*panel, Vec3(0, 10, 0), opt);
  world.frames(1, 1.0f);
  EXPECT_NEAR(panel->transform().localPosition().y, 10.0f, 1e-4);
  world.frames(1, 0.5f);
  EXPECT_NEAR(panel->transform().localPosition().y, 5.0f, 1e-4);
  world.frames(1, 0.5f);
  EXPECT_NEAR(panel->transform().localPosition().y, 0.0f, 1e-4);
  EXPECT_FALSE(tweens().isPlaying(h));
}

TEST_F(Tweening, FrozenAtTimeScaleZeroAndGoneWithItsObject) {
  TweenOptions opt;
  opt.ease = Ease::Linear;
  opt.delay = 0.5f;
  tweens().moveTo(*panel, Vec3(0, 0, 4), opt);
  world.frames(1, 0.75f);
  EXPECT_NEAR(panel->transform().localPosition().z, 1.0f, 1e-4);  // 0.25 s after the delay
  world.engine->time().setTimeScale(0.0f);
  // One second of real time would finish the move if the tween did not follow game time.
  world.frames(10, 0.1f);
  EXPECT_NEAR(panel->transform().localPosition().z, 1.0f, 1e-4);
  world.scene().destroy(panel);
  // The time scale is still zero, so dropping the tween must not depend on game time moving.
  world.frames(1);
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(Tweening, RotateToTakesTheShortWay) {
  panel->transform().setLocalEulerAngles(Vec3(0, 350, 0));
  TweenOptions opt;
  opt.ease = Ease::Linear;
  tweens().rotateTo(*panel, Vec3(0, 10, 0), opt);
  // From 350 to 10 the short way is 20 degrees, so half time is at 360. The long way would be at
  // 180.
  world.frames(1, 0.5f);
  EXPECT_NEAR(std::fmod(heading() + 360.0f, 360.0f), 0.0f, 0.05f);
}

}  // namespace
}  // namespace bay::test
