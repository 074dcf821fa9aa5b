// The tyre: its slip curve and one wheel's step against the ground, without a world.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/vehicle/tyre_model.h"

namespace bay {
namespace {

// Slip is measured so that the peak of 1 lies at slip 1. From there the curve falls to the sliding
// grip given as second argument, reaches it by slip 3 and stays level, as the equal value at 10
// shows.
TEST(TyreCurve, RisesToItsPeakThenFallsToTheSlidingGrip) {
  EXPECT_EQ(slipCurve(0.0f, 0.8f), 0.0f);
  EXPECT_EQ(slipCurve(1.0f, 0.8f), 1.0f);
  EXPECT_NEAR(slipCurve(3.0f, 0.8f), 0.8f, 1e-6f);
  EXPECT_NEAR(slipCurve(10.0f, 0.8f), 0.8f, 1e-6f);
  float last = 0.0f;
  for (float s = 0.05f; s <= 1.0f; s += 0.05f) {
    EXPECT_GT(slipCurve(s, 0.8f), last) << s;
    last = slipCurve(s, 0.8f);
  }
  last = 1.0f;
  for (float s = 1.1f; s <= 3.0f; s += 0.1f) {
    EXPECT_LT(slipCurve(s, 0.8f), last) << s;
    last = slipCurve(s, 0.8f);
  }
  // A secant is the curve divided by the slip, which would be 0/0 at rest. Close to zero it must
  // settle at the curve's starting slope, 2.
  EXPECT_NEAR(slipCurveSecant(1e-7f, 0.8f), 2.0f, 1e-5f) << "finite at no slip";
}

// The spin is set so that the tread moves as fast as the road and there is no slip along the
// wheel. The tests turn spin back into speed with a radius of 0.3, so they depend on that being
// the default radius.
WheelStepIn wheelAt(float speed) {
  WheelStepIn in;
  in.load = 3000.0f;
  in.vLong = speed;
  in.spin = speed / in.radius;
  in.inertia = 0.8f;
  return in;
}

TEST(TyreStep, ARollingWheelPassesNoForceAndKeepsRolling) {
  WheelStepOut out = stepWheel(wheelAt(20.0f));
  EXPECT_NEAR(out.forceLong, 0.0f, 1.0f);
  EXPECT_NEAR(out.forceLat, 0.0f, 0.1f);
  EXPECT_NEAR(out.spin * 0.3f, 20.0f, 1e-3f);
  EXPECT_FALSE(out.locked);
}

TEST(TyreStep, ALockedWheelSlidesAndLosesItsSideGrip) {
  WheelStepIn rolling = wheelAt(20.0f);
  rolling.vLat = 1.0f;
  WheelStepIn locked = rolling;
  // Far beyond the roughly 900 N m (3000 N at 0.3 m) with which the road could keep the wheel
  // turning.
  locked.brakeTorque = 1e5f;
  WheelStepOut r = stepWheel(rolling), l = stepWheel(locked);
  EXPECT_TRUE(l.locked);
  EXPECT_EQ(l.spin, 0.0f);
  // The sliding grip is shared between the directions of the slide. At 20 m/s forward and 1 m/s
  // sideways, only about a twentieth of the 2400 N is left to act sideways.
  EXPECT_NEAR(std::hypot(l.forceLong, l.forceLat), 0.8f * 3000.0f, 30.0f) << "sliding grip";
  EXPECT_LT(l.forceLong, -2000.0f);
  EXPECT_LT(std::fabs(l.forceLat), 0.3f * std::fabs(r.forceLat)) << "locked, it has little grip left sideways";
  EXPECT_LT(r.forceLat, -1000.0f) << "rolling, it corners";
}

TEST(TyreStep, ABrakedWheelComesToRestWithoutRinging) {
  // However stiff the tyre, the patch's slide shrinks every step and never swings past zero:
  // sliding at first (the grip's pull), then dying away.
  for (float v : {0.02f, 0.3f, 3.0f}) {
    WheelStepIn in = wheelAt(0.0f);
    in.spin = 0.0f;
    in.brakeTorque = 1000.0f;
    in.vLong = in.vLat = v;
    for (int i = 0; i < 60; ++i) {
      WheelStepOut out = stepWheel(in);
      // The test moves the car itself: force times the time step over the mass the wheel carries
      // is the change in speed. A force too large for one step would push the speed past zero,
      // which the lower bounds catch.
      const float along = in.vLong + out.forceLong * in.dt / in.massShare;
      const float across = in.vLat + out.forceLat * in.dt / in.massShare;
      ASSERT_GE(along, -1e-4f) << v << " m/s, step " << i;
      ASSERT_GE(across, -1e-4f) << v << " m/s, step " << i;
      ASSERT_LE(along, in.vLong + 1e-5f) << v << " m/s, step " << i;
      in.vLong = along;
      in.vLat = across;
    }
    EXPECT_LT(std::hypot(in.vLong, in.vLat), 1e-3f) << "from " << v << " m/s";
  }
}

TEST(TyreStep, TorqueBeyondTheGripSpinsTheWheelUp) {
  WheelStepIn in = wheelAt(5.0f);
  in.motorTorque = 3000.0f * 0.3f * 1.5f;  // half again what the tyre can pass on
  float spin = in.spin;
  // The road speed stays at 5 and the spin is fed back, so the surplus torque, 1350 N m against
  // about 900 of grip, has nowhere to go but into the wheel.
  for (int i = 0; i < 20; ++i) {
    in.spin = spin;
    spin = stepWheel(in).spin;
  }
  EXPECT_GT(spin * 0.3f - 5.0f, 5.0f) << "the tread runs away from the road";
  // 450 N m over 0.3 m is 1500 N, half of what the tyre can hold. The expected force is 1500 / (1
  // + 0.8 / 27), about 1457 N.
  in.motorTorque = 3000.0f * 0.3f * 0.5f;
  in.spin = 5.0f / 0.3f;
  WheelStepOut grip = stepWheel(in);
  EXPECT_LT(grip.slipRatio, 0.1f) << "within the grip it hardly slips";
  // The torque over the radius, less what spins the wheel up with the car.
  EXPECT_NEAR(grip.forceLong, 1500.0f / (1.0f + 0.8f / (300.0f * 0.09f)), 80.0f) << "and passes the torque on";
}

// The hold acts like a spring against the distance from where the wheel stopped, so the force has
// the opposite sign to the offset. At 2 mm it holds; at 5 cm the pull would exceed the grip, and
// the false result says the wheel must slide instead.
TEST(TyreStep, HoldingLetsGoBeyondTheStaticGrip) {
  float fl = 0, fs = 0;
  HoldIn h;
  h.load = 3000.0f;
  h.offsetLong = 0.002f;
  EXPECT_TRUE(holdWheel(h, fl, fs));
  EXPECT_LT(fl, 0.0f) << "pulled back to where it stopped";
  h.offsetLong = 0.05f;
  EXPECT_FALSE(holdWheel(h, fl, fs)) << "pushed past its grip, it slides";
}

TEST(TyreStep, SofterGroundGripsLessAndRollsHarder) {
  EXPECT_EQ(surfaceGrip(SurfaceType::Hard).grip, 1.0f);
  for (SurfaceType s : {SurfaceType::Grass, SurfaceType::Sand}) {
    EXPECT_LT(surfaceGrip(s).grip, 1.0f);
    EXPECT_GT(surfaceGrip(s).rolling, 1.0f);
  }
}

}  // namespace
}  // namespace bay
