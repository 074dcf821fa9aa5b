// How the game's hatchback feels, driven through its controller on a test track, each figure
// measured in simulated time (and printed, as the lead tunes by them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "support/vehicle_track.h"

namespace bay::test {
namespace {

// Drives the car through one manoeuvre per test, measures it in steps of 0.02 s and holds the
// result between bounds. Tests let the car settle first, so the landing stays out of the figure,
// then set inputs and sample the body, wheels or audio after each step. Every figure is printed
// before its own bounds are checked, so a failing run still shows the number.
void figure(const char* what, float value, const char* unit) {
  std::printf("[ figure   ] %s: %.3f %s\n", what, value, unit);
}

// Full throttle until the car reaches `kmh`; false if it never does within a minute.
bool driveUpTo(VehicleTrack& t, float kmh) {
  t.car->throttleInput = 1.0f;
  // Speed is tested before each step, so the car ends at the first step at or above the target,
  // slightly over it.
  for (int i = 0; i < 3000 && t.car->speedKmh() < kmh; ++i) t.step();
  t.car->throttleInput = 0.0f;
  return t.car->speedKmh() >= kmh;
}

// Net movement alone would miss a car that shakes and returns to its place, so the peaks are kept
// beside it.
struct Still {
  float moved = 0.0f;        // metres between the first and last step
  float fastest = 0.0f;      // m/s, the largest speed seen (jitter)
  float fastestTurn = 0.0f;  // rad/s
};

Still watchStill(VehicleTrack& t, float seconds) {
  Still s;
  const Vec3 from = t.position();
  // Ten seconds make 500 steps. The cast truncates, so a remainder shorter than a step is dropped.
  for (int i = 0; i < int(seconds / 0.02f); ++i) {
    t.step();
    s.fastest = std::max(s.fastest, glm::length(t.body->velocity()));
    s.fastestTurn = std::max(s.fastestTurn, glm::length(t.body->angularVelocity()));
  }
  s.moved = glm::length(t.position() - from);
  return s;
}

TEST(CarFeel, StandsStillWithoutInputOnFlatGround) {
  VehicleTrack t;
  t.step(100);  // lands from 2 cm and settles
  Still s = watchStill(t, 10.0f);
  figure("flat ground, no input: moved in 10 s", s.moved * 100.0f, "cm");
  EXPECT_LT(s.moved, 0.01f) << "moved " << s.moved * 100.0f << " cm in 10 s";
  EXPECT_LT(s.fastest, 0.002f) << "jitter: up to " << s.fastest << " m/s";
  EXPECT_LT(s.fastestTurn, 0.002f) << "jitter: up to " << s.fastestTurn << " rad/s";
}

TEST(CarFeel, HeldOnAFiveDegreeSlopeByEitherBrake) {
  struct Case {
    const char* what;
    float heading;  // 0 faces downhill
    bool handbrake;
  } cases[] = {
      {"brake, facing downhill", 0.0f, false},
      {"brake, facing uphill", 180.0f, false},
      {"handbrake, facing downhill", 0.0f, true},
      {"handbrake, facing uphill", 180.0f, true},
  };
  for (const Case& c : cases) {
    VehicleTrack t(5.0f, c.heading);
    (c.handbrake ? t.car->handbrakeInput : t.car->brakeInput) = 1.0f;
    // The brake is already on while the car lands, and these two seconds let the suspension settle
    // before the watch begins.
    t.step(100);
    Still s = watchStill(t, 10.0f);
    figure((std::string("5 degree slope, ") + c.what + ": moved in 10 s").c_str(), s.moved * 100.0f, "cm");
    // The two bounds cover each other: a steady creep of 1.5 mm/s passes the speed limit below but
    // adds up to 1.5 cm here.
    EXPECT_LT(s.moved, 0.01f) << c.what << ": moved " << s.moved * 100.0f << " cm in 10 s";
    EXPECT_LT(s.fastest, 0.002f) << c.what << ": jitter up to " << s.fastest << " m/s";
  }
}

TEST(CarFeel, TurningCircleAtFullLockIsThatOfACompactCar) {
  VehicleTrack t;
  t.step(50);
  t.car->steerInput = 1.0f;  // full right: the left front wheel runs outside
  // Inverted start values, so the first sample sets both ends of each range.
  float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
  for (int i = 0; i < 2500; ++i) {
    // Walking pace, about 5 km/h.
    float v = t.car->speed();
    // Throttle falls as the car nears 1.4 m/s: 1 from standstill, 0.4 at 1.2 m/s and 0 from 1.4
    // up. The lower clamp matters, as a negative throttle would drive in reverse.
    t.car->throttleInput = std::clamp((1.4f - v) * 2.0f, 0.0f, 1.0f);
    t.step();
    // The 1800 steps left are 36 s, up to about 50 m of travel. A circle 10.5 m across is 33 m
    // round, so the samples cover a full lap; with less than one, the extents would not be the
    // diameter.
    if (i < 700) continue;  // the first turn: up to speed and steady
    Vec3 p = t.wheel("WheelFL").state().contactPoint;
    lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
    lo[1] = std::min(lo[1], p.z), hi[1] = std::max(hi[1], p.z);
  }
  // Between kerbs: the outer front tyre's track, plus its width (195 mm) to its outer wall.
  const float track = 0.5f * ((hi[0] - lo[0]) + (hi[1] - lo[1]));
  // Half a tyre width is added at each end of the diameter, which makes one whole width.
  const float kerbs = track + 0.195f;
  figure("turning circle between kerbs", kerbs, "m");
  EXPECT_GE(kerbs, 9.5f) << "turning circle " << kerbs << " m";
  EXPECT_LE(kerbs, 11.5f) << "turning circle " << kerbs << " m";
  // A car drifting outwards would stretch the path along one axis more than the other.
  EXPECT_NEAR(hi[0] - lo[0], hi[1] - lo[1], 0.1f) << "a circle, not a skid";
}

TEST(CarFeel, FullThrottleReachesFiftyInThreeToSixSeconds) {
  VehicleTrack t;
  t.step(50);
  // Taken after settling, so the second spent landing is not part of the sprint.
  const float start = t.time();
  ASSERT_TRUE(driveUpTo(t, 50.0f)) << "never reached 50 km/h; at " << t.car->speedKmh();
  const float took = t.time() - start;
  figure("0 to 50 km/h", took, "s");
  EXPECT_GE(took, 3.0f) << "0-50 km/h in " << took << " s";
  EXPECT_LE(took, 6.0f) << "0-50 km/h in " << took << " s";
}

TEST(CarFeel, FullBrakeFromFiftyStopsInTwelveToEighteenMetresInAStraightLine) {
  VehicleTrack t;
  t.step(50);
  ASSERT_TRUE(driveUpTo(t, 50.0f));
  // A precondition: the stopping distance is meant for the aid being on, and this test relies on
  // the default.
  ASSERT_TRUE(t.car->brakeAssist);
  const Vec3 from = t.position();
  const float heading = headingOf(t.object->transform().rotation());
  t.car->brakeInput = 1.0f;
  for (int i = 0; i < 1000 && t.car->speed() > 0.01f; ++i) t.step();
  const Vec3 d = t.position() - from;
  // The car starts facing along z on the flat track, so z is the distance and x the sideways
  // drift.
  const float distance = d.z;
  figure("50 km/h to a stop", distance, "m");
  // From 13.9 m/s these bounds mean an average deceleration between about 8.0 m/s^2 (12 m) and 5.4
  // m/s^2 (18 m).
  EXPECT_GE(distance, 12.0f) << "stopped in " << distance << " m";
  EXPECT_LE(distance, 18.0f) << "stopped in " << distance << " m";
  EXPECT_LT(std::fabs(d.x), 0.2f) << "drifted " << d.x << " m sideways";
  EXPECT_LT(std::fabs(headingOf(t.object->transform().rotation()) - heading), 2.0f) << "turned while braking";
}

TEST(CarFeel, HandbrakeTurnAtFortySlidesTheRearForOverASecond) {
  VehicleTrack t;
  t.step(50);
  t.car->tractionControl = false;
  ASSERT_TRUE(driveUpTo(t, 40.0f));
  const float heading = headingOf(t.object->transform().rotation());
  t.car->handbrakeInput = 1.0f;
  t.car->steerInput = 1.0f;
  float run = 0.0f, longest = 0.0f, rearSlide = 0.0f;
  for (int i = 0; i < 200; ++i) {
    t.step();
    // Any step below 0.7 sets the run back to zero, so only unbroken skidding counts: one second
    // needs 50 steps in a row.
    run = t.audio->skidRatio >= 0.7f ? run + 0.02f : 0.0f;
    longest = std::max(longest, run);
    rearSlide = std::max(rearSlide, std::fabs(t.wheel("WheelRL").state().sidewaysSlip));
  }
  figure("handbrake turn at 40 km/h: skid ratio at or above 0.7 for", longest, "s");
  EXPECT_GE(longest, 1.0f) << "skid ratio >= 0.7 for " << longest << " s";
  EXPECT_GT(rearSlide, 2.0f) << "the rear slid sideways at up to " << rearSlide << " m/s";
  EXPECT_GT(std::fabs(headingOf(t.object->transform().rotation()) - heading), 45.0f) << "the car swung round";
}

TEST(CarFeel, ThrottleBelowZeroReversesUpToTheReverseSetting) {
  VehicleTrack t;
  t.step(50);
  t.car->maxSpeedReverse = 20.0f;  // km/h
  t.car->throttleInput = -1.0f;
  t.step(600);
  // Speed is signed and negative in reverse, so it is negated here and in the bounds.
  figure("reverse at full throttle, capped at 20 km/h", -t.car->speedKmh(), "km/h");
  EXPECT_LT(t.car->speed(), 0.0f);
  EXPECT_LE(-t.car->speedKmh(), 20.0f) << "reversing at " << -t.car->speedKmh() << " km/h";
  EXPECT_GE(-t.car->speedKmh(), 18.0f) << "reversing at " << -t.car->speedKmh() << " km/h";
  // Position projected on the car's forward direction, measured from the world origin rather than
  // from a saved start. Twelve seconds at up to 5.6 m/s leave ample room for 20 m.
  EXPECT_LT(glm::dot(t.position(), t.object->transform().forward()), -20.0f) << "went backwards";
}

TEST(CarFeel, DroppedFromAResetItSettlesWithinASecond) {
  VehicleTrack t;
  t.step(50);
  t.car->reset();
  float touched = -1.0f, settled = -1.0f;
  // Counting from 1 makes the time that of the state just after the step.
  for (int i = 1; i <= 200; ++i) {
    t.step();
    const float at = float(i) * 0.02f;
    if (touched < 0.0f && t.wheel("WheelFL").grounded()) touched = at;
    // A bouncing car is almost still at the top of its bounce. Any later movement clears the
    // settled time again, so the one that survives begins the final rest.
    bool still = glm::length(t.body->velocity()) < 0.05f && glm::length(t.body->angularVelocity()) < 0.05f;
    if (!still)
      settled = -1.0f;
    else if (settled < 0.0f && touched >= 0.0f)
      settled = at;
  }
  figure("after a reset: first touch", touched, "s");
  figure("after a reset: settled (under 5 cm/s and 0.05 rad/s for good)", settled, "s");
  ASSERT_GT(touched, 0.0f);
  // Also catches a car that never settled: its -1 would slip under both upper bounds below.
  EXPECT_GE(settled, touched);
  EXPECT_LE(settled - touched, 1.0f) << "settled " << settled - touched << " s after touching down";
  // Falling the 1.6 m that reset lifts the car takes up to about 0.57 s, so some 0.4 s remain for
  // the suspension to come to rest.
  EXPECT_LE(settled, 1.0f) << "settled " << settled << " s after the reset";
}

}  // namespace
}  // namespace bay::test
