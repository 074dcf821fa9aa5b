// Engine braking on the game's car: off the pedals in gear the car slows as a small car does,
// about 1 m/s^2 at parking speeds, with the automatic's D and R and the manual's gears; in
// neutral it coasts on its tyres alone.
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "driving/gear_box.h"
#include "platform/object.h"
#include "support/vehicle_track.h"

namespace bay::test {
namespace {

constexpr float kRelease = 5.6f;  // m/s, about 20 km/h

struct Case {
  const char* what;
  bool manual;  // with the gearbox, which starts in neutral
  int shifts;   // up (> 0) or down (< 0) from neutral before driving off
  float throttle;
  int shiftsAtRelease;  // on the lever as the pedal comes up
  float lo1, hi1;       // m/s a second after the release
  float lo4, hi4;       // ... and four seconds after it
};

TEST(EngineBraking, ReleasedPedalsSlowTheCarInGearButNotInNeutral) {
  const Case cases[] = {
      {"automatic, D", false, 0, 1.0f, 0, 4.4f, 4.85f, 1.2f, 2.3f},
      {"automatic, R", false, 0, -1.0f, 0, 4.4f, 4.85f, 1.2f, 2.3f},
      {"manual, gear 1", true, 1, 1.0f, 0, 4.4f, 4.85f, 1.2f, 2.3f},
      {"manual, gear 2", true, 2, 1.0f, 0, 4.4f, 4.85f, 1.2f, 2.3f},
      {"manual, reverse", true, -1, -1.0f, 0, 4.4f, 4.85f, 1.2f, 2.3f},
      // Reversing, then up into neutral (a downshift would brake the car for a second).
      {"manual, neutral", true, -1, -1.0f, 1, 5.0f, 5.4f, 3.4f, 4.1f},
  };
  for (const Case& c : cases) {
    VehicleTrack t;
    t.step(20);
    GearBox* box = nullptr;
    if (c.manual) {
      box = t.object->addComponent<GearBox>();
      t.step(1);
      for (int i = 0; i < std::abs(c.shifts); ++i) c.shifts > 0 ? box->ShiftUp() : box->ShiftDown();
      t.step(60);  // past a downshift's second of braking
      ASSERT_EQ(GearBox::manuelGear, c.shifts) << c.what;
    }
    t.car->throttleInput = c.throttle;
    for (int i = 0; i < 1000 && std::fabs(t.speed()) < kRelease; ++i) t.step();
    t.car->throttleInput = 0.0f;
    for (int i = 0; i < c.shiftsAtRelease; ++i) box->ShiftUp();
    const float from = std::fabs(t.speed());
    ASSERT_GE(from, kRelease) << c.what << ": never reached " << kRelease << " m/s";
    EXPECT_LT(from, kRelease + 0.15f) << c.what;
    EXPECT_GT(t.speed() * c.throttle, 0.0f) << c.what << ": rolling the way it was driven";

    t.step(50);
    const float after1 = std::fabs(t.speed());
    t.step(150);
    const float after4 = std::fabs(t.speed());
    std::printf("[ figure   ] %s: released at %.2f m/s, %.2f after 1 s, %.2f after 4 s\n", c.what, from, after1,
                after4);
    EXPECT_GE(after1, c.lo1) << c.what;
    EXPECT_LE(after1, c.hi1) << c.what;
    EXPECT_GE(after4, c.lo4) << c.what;
    EXPECT_LE(after4, c.hi4) << c.what;
  }
}

// The engine's drag fades out before the car stops, so it never holds a car at rest: one that
// is let go in gear on a slope rolls on down it.
TEST(EngineBraking, NeverHoldsACarStillOnASlope) {
  VehicleTrack t(5.0f);
  ASSERT_GT(t.car->engineBraking, 0.0f) << "the game's car brakes with its engine";
  ASSERT_TRUE(t.car->gearEngaged);
  t.step(300);
  std::printf("[ figure   ] 5 degree slope, in gear, no brake: %.2f m/s after 6 s\n", t.speed());
  EXPECT_GT(t.speed(), 0.3f) << "held on a 5 degree slope by the engine alone";
}

}  // namespace
}  // namespace bay::test
