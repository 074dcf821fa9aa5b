// The vehicle controller's contract with the game: inputs and their clamps, the signed speed,
// the wheel list, reset, the speed settings, rolling resistance and the driving aids.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/vehicle/driving_aids.h"
#include "support/vehicle_track.h"

namespace bay::test {
namespace {

// Each test builds its own track, writes the car's public inputs and settings, advances the
// simulation in 0.02 s steps and reads the result from the controller, the body or single wheels.
// Writes to the inputs take effect through a step, while reset acts at once. The driving-aid
// functions are checked on plain numbers, without a track. This helper brings a car to a speed at
// full throttle, then lets go of the throttle; it gives up after 3000 steps and returns false, so
// callers assert on it.
bool driveUpTo(VehicleTrack& t, float kmh) {
  t.car->throttleInput = 1.0f;
  for (int i = 0; i < 3000 && t.car->speedKmh() < kmh; ++i) t.step();
  t.car->throttleInput = 0.0f;
  return t.car->speedKmh() >= kmh;
}

// Inputs are plain fields, so an out-of-range value stays in place until a step writes the clamped
// one back. Steering and throttle run from -1 to 1, the two brakes from 0 to 1.
TEST(VehicleController, ClampsItsInputsAtEveryStep) {
  VehicleTrack t;
  t.car->steerInput = 3.0f;
  t.car->throttleInput = -7.0f;
  t.car->brakeInput = 2.0f;
  t.car->handbrakeInput = std::numeric_limits<float>::quiet_NaN();
  t.step();
  EXPECT_EQ(t.car->steerInput, 1.0f);
  EXPECT_EQ(t.car->throttleInput, -1.0f);
  EXPECT_EQ(t.car->brakeInput, 1.0f);
  EXPECT_EQ(t.car->handbrakeInput, 0.0f) << "not a number reads as released";
  t.car->steerInput = -1.3f;  // tilt steering goes past full lock
  // The brake has no negative half: -0.5 becomes 0, where the throttle would keep it.
  t.car->brakeInput = -0.5f;
  t.step();
  EXPECT_EQ(t.car->steerInput, -1.0f);
  EXPECT_EQ(t.car->brakeInput, 0.0f);
}

TEST(VehicleController, ListsItsWheelsAndReportsSignedSpeedAndSpin) {
  VehicleTrack t;
  t.step(20);
  const auto& wheels = t.car->wheels();
  // A fatal check, because the lines below index the list up to 3 and rely on its order: driven
  // wheels first, handbrake wheels last.
  ASSERT_EQ(wheels.size(), 4u);
  EXPECT_TRUE(wheels[0]->drive && wheels[1]->drive) << "front-wheel drive";
  EXPECT_FALSE(wheels[2]->drive || wheels[3]->drive);
  EXPECT_TRUE(wheels[2]->handbrake && wheels[3]->handbrake);

  ASSERT_TRUE(driveUpTo(t, 30.0f));
  t.step(10);
  const float v = t.car->speed();
  EXPECT_NEAR(v, glm::dot(t.body->velocity(), t.object->transform().forward()), 1e-4f);
  EXPECT_NEAR(t.car->speedKmh(), v * 3.6f, 1e-4f);
  // With a 0.31 m radius, 30 km/h (8.3 m/s) means about 27 rad/s. The 0.3 m/s tolerance leaves
  // room for a little slip.
  for (VehicleWheel* w : wheels) EXPECT_NEAR(w->spinRate() * 0.31f, v, 0.3f) << "rolling: spin x radius is the speed";

  t.car->brakeInput = 1.0f;
  // Three seconds of braking take the forward speed off first, so the reverse throttle below
  // starts from about rest.
  t.step(150);
  t.car->brakeInput = 0.0f;
  t.car->throttleInput = -1.0f;
  t.step(100);
  EXPECT_LT(t.car->speed(), -1.0f);
  EXPECT_LT(wheels[0]->spinRate(), 0.0f) << "spinning backwards";
}

TEST(VehicleController, ResetStandsTheCarUprightHigherAndStillKeepingItsHeading) {
  VehicleTrack t;
  t.step(20);
  // On its side, turned to 30 degrees, and moving.
  const Vec3 at(4, 0.8f, -3);
  // The right-hand rotation applies first: the car rolls 80 degrees about its own forward axis,
  // which leaves that axis alone, and is then turned to 30. That keeps the heading well defined
  // for reset to preserve.
  t.body->teleport(at, headingRotation(30.0f) * glm::angleAxis(glm::radians(80.0f), Vec3(0, 0, 1)));
  t.body->setVelocity(Vec3(3, 1, 0));
  t.body->setAngularVelocity(Vec3(0, 2, 1));
  t.car->reset();
  // The lift is relative to where the car was, here from 0.8 to 2.4 m. No step has run yet, so
  // reset must have updated pose and velocities itself.
  EXPECT_NEAR(glm::length(t.position() - (at + Vec3(0, 1.6f, 0))), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(t.object->transform().up(), Vec3(0, 1, 0)), 1.0f, 1e-5f) << "upright";
  EXPECT_NEAR(headingOf(t.object->transform().rotation()), 30.0f, 0.01f);
  EXPECT_EQ(t.body->velocity(), Vec3(0.0f));
  EXPECT_EQ(t.body->angularVelocity(), Vec3(0.0f));
  t.step(100);
  EXPECT_NEAR(headingOf(t.object->transform().rotation()), 30.0f, 0.5f) << "landed on its wheels";
  EXPECT_NEAR(t.position().y, 0.0f, 0.03f);
}

TEST(VehicleController, SpeedSettingsCapTheDriveInKilometresPerHour) {
  struct Case {
    float forward;  // km/h, as a gearbox writes it
    float expect;   // km/h after a long full throttle
  } cases[] = {{46.0f, 46.0f}, {78.0f, 78.0f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    VehicleTrack t;
    t.step(20);
    t.car->maxSpeedForward = c.forward;
    t.car->throttleInput = 1.0f;
    t.step(600);
    // The window is lopsided: a setting of 46 accepts 41.5 to 46.5 km/h, since the car may fall
    // short of its cap but hardly pass it. Zero means no drive, not no limit.
    EXPECT_LE(t.car->speedKmh(), c.expect + 0.5f) << "set to " << c.forward;
    EXPECT_GE(t.car->speedKmh(), c.expect - 4.5f) << "set to " << c.forward;
  }
}

TEST(VehicleController, RollingResistanceSlowsACoastingCar) {
  float coasted[2];
  const float resistance[2] = {0.05f, 0.22f};
  for (int i = 0; i < 2; ++i) {
    VehicleTrack t;
    t.step(20);
    EXPECT_EQ(t.car->rollingResistance, 0.05f) << "the kit's default";
    ASSERT_TRUE(driveUpTo(t, 30.0f));
    // Set only after the run-up, so both cars accelerate under the same resistance and start
    // coasting from about the same speed.
    t.car->rollingResistance = resistance[i];
    t.car->gearEngaged = false;  // in neutral: the tyres alone, no engine braking
    const float from = t.position().z;
    // Even at 0.05 the tyres alone stop the car in about 8.33 / (9.81 x 0.05) = 17 s, well inside
    // the 60 s limit.
    for (int n = 0; n < 3000 && t.car->speed() > 0.05f; ++n) t.step();
    coasted[i] = t.position().z - from;
    EXPECT_EQ(t.wheel("WheelRL").rollingResistance, resistance[i]) << "the tyres use it";
  }
  // About v^2 / (2 g c) from 30 km/h: 71 m and 16 m, a little less for the air.
  EXPECT_NEAR(coasted[0], 69.0f, 4.0f);
  EXPECT_NEAR(coasted[1], 16.0f, 1.5f);
}

TEST(VehicleController, OutOfGearTheThrottleDrivesNothing) {
  // The engaged run is the control: it shows that this throttle and this time would have moved the
  // car.
  for (bool engaged : {true, false}) {
    VehicleTrack t;
    t.step(20);
    t.car->gearEngaged = engaged;
    t.car->throttleInput = 1.0f;
    t.step(50);
    if (engaged)
      EXPECT_GT(t.car->speed(), 2.0f) << "in gear, a second of full throttle";
    else
      EXPECT_LT(std::fabs(t.car->speed()), 0.01f) << "out of gear, a second of full throttle";
  }
}

TEST(VehicleController, TractionControlStopsWheelspinOnALaunch) {
  float worst[2];
  for (int on = 0; on < 2; ++on) {
    VehicleTrack t;
    t.step(20);
    t.car->tractionControl = on;
    t.car->driveForce = 12000.0f;  // more than the front tyres can pass on
    t.car->throttleInput = 1.0f;
    worst[on] = 0.0f;
    for (int i = 0; i < 100; ++i) {
      t.step();
      // The peak over two seconds counts, not the final value, so a brief burst of wheelspin is
      // caught too.
      worst[on] = std::max(worst[on], t.wheel("WheelFL").state().forwardSlip);
    }
  }
  EXPECT_GT(worst[0], 3.0f) << "without it the wheels spin";
  EXPECT_LT(worst[1], 1.0f) << "with it they grip";
}

TEST(VehicleController, BrakeAssistKeepsTheWheelsTurningOnLooseGround) {
  bool locked[2];
  for (int on = 0; on < 2; ++on) {
    VehicleTrack t;
    t.step(20);
    t.car->brakeAssist = on;
    ASSERT_TRUE(driveUpTo(t, 40.0f));
    Collider* ground = t.world.scene().find("Ground")->getComponent<Collider>();
    // The ground changes only once the car is at speed, so the run-up keeps its grip and just the
    // braking happens on sand.
    ground->surface = SurfaceType::Sand;
    ground->refresh();
    t.car->brakeInput = 1.0f;
    locked[on] = false;
    // Watching ends at 3 m/s, so wheels that stop because the car itself is stopping don't count
    // as locked.
    for (int i = 0; i < 200 && t.car->speed() > 3.0f; ++i) {
      t.step();
      // One step at exactly zero spin is enough to mark the whole run as locked.
      locked[on] = locked[on] || t.wheel("WheelFL").spinRate() == 0.0f;
    }
  }
  EXPECT_TRUE(locked[0]) << "without it the front wheels lock on sand";
  EXPECT_FALSE(locked[1]) << "with it they keep turning";
}

TEST(VehicleController, SteeringLimitTurnsTheWheelsLessAtSpeed) {
  float angle[2];
  for (int on = 0; on < 2; ++on) {
    VehicleTrack t;
    t.step(20);
    t.car->steeringLimit = on;
    // The other steering aid is off in both runs, so the difference in angle comes from the limit
    // alone.
    t.car->steeringAssist = false;
    ASSERT_TRUE(driveUpTo(t, 80.0f));
    t.car->steerInput = 1.0f;
    t.step(15);  // the steering turns at its own pace
    angle[on] = t.car->steerAngle();
  }
  EXPECT_NEAR(angle[0], 34.0f, 0.1f) << "full lock";
  EXPECT_LT(angle[1], 15.0f) << "limited";
  EXPECT_GT(angle[1], 5.0f);
}

TEST(DrivingAids, GeometryAndGovernor) {
  // Ackermann: the inner wheel turns more, both about one point on the rear axle's line.
  float inner = ackermannAngle(30.0f, 2.5f, 2.5f, 0.75f), outer = ackermannAngle(30.0f, 2.5f, 2.5f, -0.75f);
  EXPECT_GT(inner, 30.0f);
  EXPECT_LT(outer, 30.0f);
  // Distance from the turning centre to the middle of the rear axle: 2.5 / tan 30 = 4.33 m. The
  // inner wheel is 0.75 m nearer, at 3.58 m, and so needs about 34.9 degrees; the outer, at 5.08
  // m, about 26.2.
  float turn = 2.5f / std::tan(glm::radians(30.0f));
  EXPECT_NEAR(std::tan(glm::radians(inner)) * (turn - 0.75f), 2.5f, 1e-3f);
  EXPECT_NEAR(ackermannAngle(-30.0f, 2.5f, 2.5f, -0.75f), -inner, 1e-3f) << "mirrored to the left";
  // Straight ahead the turning radius is infinite, and the result must still be 0. A NaN would
  // fail this check.
  EXPECT_NEAR(ackermannAngle(0.0f, 2.5f, 2.5f, 0.75f), 0.0f, 1e-6f);

  EXPECT_GT(steeringLimitAngle(10.0f, 2.5f, 1.0f, 8.0f), steeringLimitAngle(30.0f, 2.5f, 1.0f, 8.0f));
  EXPECT_NEAR(steeringLimitAngle(1000.0f, 2.5f, 1.0f, 8.0f), 8.0f, 0.01f) << "only the slip angle is left";

  EXPECT_EQ(governor(10.0f, 20.0f), 1.0f);
  EXPECT_EQ(governor(20.0f, 20.0f), 0.0f);
  // The governor takes metres per second, hence the division: 2 km/h under the cap leaves half the
  // drive.
  EXPECT_NEAR(governor(20.0f - 2.0f / 3.6f, 20.0f), 0.5f, 1e-4f);
  // Being 5 m/s below the cap would otherwise suggest full drive, so a cap of 0 has to win over
  // the speed difference.
  EXPECT_EQ(governor(-5.0f, 0.0f), 0.0f) << "a top speed of 0 allows no drive at all";
}

}  // namespace
}  // namespace bay::test

namespace bay::test {
namespace {

TEST(VehicleController, TheSameDriveEndsInTheSamePlaceToTheBit) {
  // Two worlds side by side (their objects at different addresses): nothing may depend on
  // where things are in memory.
  auto drive = [](VehicleTrack& t) {
    t.step(20);
    t.car->throttleInput = 1.0f;
    t.car->steerInput = 0.4f;
    t.step(150);
    t.car->handbrakeInput = 1.0f;
    t.car->steerInput = -1.0f;
    t.step(60);
    t.car->reset();
    t.step(60);
  };
  // Both tracks exist before either drives, so their objects can't share addresses. The second
  // drive also starts after the first has ended, which would expose state carried over between
  // worlds.
  VehicleTrack a, b;
  drive(a);
  drive(b);
  // Exact comparison on purpose: a tolerance would hide a change in the order of the
  // floating-point sums.
  EXPECT_EQ(a.position(), b.position());
  EXPECT_EQ(a.object->transform().rotation(), b.object->transform().rotation());
  EXPECT_EQ(a.body->velocity(), b.body->velocity());
}

}  // namespace
}  // namespace bay::test
