// Wheel colliders as the garage and the sounds use them: suspension travel set while driving,
// and what each wheel reports of the ground.
#include <gtest/gtest.h>

#include "support/vehicle_track.h"

namespace bay::test {
namespace {

const char* kWheels[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

TEST(WheelColliders, SuspensionDistanceSetWhileDrivingLiftsTheCar) {
  VehicleTrack t;
  t.step(60);
  const float low = t.position().y;
  // The springs carry the same weight as before and settle at the same compression, so the added
  // travel shows up whole in the car's height.
  for (const char* w : kWheels) t.wheel(w).suspensionDistance = 0.2f;  // the garage's slider
  t.step(60);
  EXPECT_NEAR(t.position().y - low, 0.05f, 0.005f) << "the wheels hang 5 cm lower";
  for (const char* w : kWheels) {
    const WheelCollider::State& s = t.wheel(w).state();
    EXPECT_TRUE(s.grounded) << w;
    EXPECT_NEAR(s.contactPoint.y, 0.0f, 1e-3f) << w;
    EXPECT_NEAR(s.contactNormal.y, 1.0f, 1e-4f) << w;
    EXPECT_GT(s.compression, 0.03f) << w;
    EXPECT_LT(s.compression, 0.2f) << w;
    // The wheel's radius is 0.31, so on level ground its centre is that far straight above the
    // contact point.
    EXPECT_NEAR(glm::length(t.wheel(w).wheelCenter() - (s.contactPoint + Vec3(0, 0.31f, 0))), 0.0f, 0.01f) << w;
  }
  // At rest the four loads must add up to the weight: 1200 x 9.81 = 11772 N, give or take 50 for
  // what settling remains.
  EXPECT_NEAR(t.wheel("WheelFL").state().load + t.wheel("WheelFR").state().load + t.wheel("WheelRL").state().load +
                  t.wheel("WheelRR").state().load,
              1200.0f * 9.81f, 50.0f)
      << "the wheels carry the car";
}

TEST(WheelColliders, ReportTheGroundTheyRollOnAndLeaveItInTheAir) {
  VehicleTrack t;
  Collider* ground = t.world.scene().find("Ground")->getComponent<Collider>();
  ground->surface = SurfaceType::Grass;
  ground->refresh();
  t.step(30);
  for (const char* w : kWheels) {
    EXPECT_EQ(t.wheel(w).state().surface, SurfaceType::Grass) << w;
    EXPECT_EQ(t.wheel(w).state().ground, ground) << w;
  }
  // In one step the car falls only a few millimetres from its 3 m, so the wheels are far out of
  // reach of the ground and must drop what they reported before.
  t.body->teleport(t.position() + Vec3(0, 3, 0), t.object->transform().rotation());
  t.step(1);
  for (const char* w : kWheels) {
    EXPECT_FALSE(t.wheel(w).grounded()) << w;
    EXPECT_EQ(t.wheel(w).state().ground, nullptr) << w;
    EXPECT_EQ(t.wheel(w).state().load, 0.0f) << w;
  }
}

}  // namespace
}  // namespace bay::test
