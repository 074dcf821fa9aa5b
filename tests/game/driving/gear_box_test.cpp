// The manual gearbox on the game's car: what each gear sets, the engine braking of a
// downshift, the knob on the lever, the needles and the lever's one-time tutorial.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "driving/car_audio.h"
#include "driving/car_controller.h"
#include "driving/gear_box.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "support/vehicle_track.h"

namespace bay::test {
namespace {

// Shifts the gearbox on a simulated car and reads what each shift leaves in the car's top speeds
// and rolling resistance, the engine sound's ratio and gear, and the place of the lever's knob.
// The fixture builds a lever and adds a gearbox to the track's car; the needle and engine tests
// use the track without a gearbox, and the tutorial has a world of its own. Ratios and knob places
// share one index, the gear plus one, so reverse is at 0 and neutral at 1. The physics runs at 50
// steps a second.
const std::vector<float> kRatios = {3.2f, 1.0f, 3.4f, 2.0f, 1.4f, 1.05f, 0.85f};

class Gears : public ::testing::Test {
protected:
  // The lever: a knob and a place for it per gear on each side (x = index, y = 0 right, 1 left).
  void build(int control = 0) {
    // Stored before the gearbox starts, as the side of the wheel decides which set of knob places
    // it uses.
    t.world.store->setInt("control", control);
    Scene& scene = t.world.scene();
    Object* lever = scene.createObject("Lever");
    Object* knob = scene.createObject("Knob", lever);
    // The gearbox is given no pointer to the knob; the tag is what it can find it by.
    knob->setTag("gearTopuz");
    knob->addComponent<UiRect>();
    box = t.object->addComponent<GearBox>();
    // Kept disabled while the ratios and places are filled in, so that it starts, in the step
    // after it is enabled, with its data complete.
    box->setEnabled(false);
    box->gearRatios = kRatios;
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < 7; ++i) {
        Object* mark = scene.createObject("Mark", lever);
        mark->transform().setLocalPosition(Vec3(float(i), float(side), 0));
        (side ? box->gearTransformsLeft : box->gearTransforms).push_back(mark->addComponent<UiRect>());
      }
    box->setEnabled(true);
    t.step(1);
    knobAt = &knob->transform();
  }
  // The position tells both side and gear: (3, 0) is the right-hand place of index 3, which is
  // gear 2.
  Vec3 knob() const { return knobAt->localPosition(); }

  VehicleTrack t;
  GearBox* box = nullptr;
  Transform* knobAt = nullptr;
};

TEST_F(Gears, EachGearSetsTopSpeedRatioGearAndKnob) {
  build();
  EXPECT_EQ(GearBox::manuelGear, 0);
  EXPECT_EQ(box->m_vehicle, t.car);
  struct Row {
    int gear;
    float forward, reverse;  // top speeds after the shift
  } rows[] = {{1, 46, 40}, {2, 78, 40}, {3, 126, 40}, {4, 172, 40}, {5, 200, 40}, {5, 200, 40}};
  // The last row repeats gear 5: a shift up from the top gear leaves everything as it is.
  for (const Row& r : rows) {
    box->ShiftUp();
    EXPECT_EQ(GearBox::manuelGear, r.gear);
    EXPECT_FLOAT_EQ(t.car->maxSpeedForward, r.forward) << "gear " << r.gear;
    // The final drive of 3.7 times the gear's ratio: 3.7 * 3.4 = 12.58 in first, 3.7 * 0.85 =
    // 3.145 in fifth.
    EXPECT_FLOAT_EQ(t.audio->wheelsToEngineRatio, 3.7f * kRatios[std::size_t(r.gear + 1)]);
    EXPECT_EQ(t.audio->gear, r.gear);
    EXPECT_EQ(knob(), Vec3(float(r.gear + 1), 0, 0));
  }
  EXPECT_TRUE(t.world.logged("gearBox shift UP: 5"));
  EXPECT_TRUE(t.world.logged("max speed: 200"));

  // Five downshifts, from fifth to neutral.
  for (int g = 4; g >= 0; --g) box->ShiftDown();
  EXPECT_FLOAT_EQ(t.car->maxSpeedForward, 0.0f) << "neutral: no drive";
  EXPECT_EQ(knob(), Vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(t.audio->wheelsToEngineRatio, 3.7f * kRatios[1]);
  box->ShiftDown();
  box->ShiftDown();
  EXPECT_EQ(GearBox::manuelGear, -1) << "reverse is the bottom";
  EXPECT_FLOAT_EQ(t.car->maxSpeedReverse, 40.0f);
  // The 0 comes from neutral, passed on the way down; reverse writes its own top speed and not
  // this one.
  EXPECT_FLOAT_EQ(t.car->maxSpeedForward, 0.0f) << "reverse leaves the forward top speed as it was";
  EXPECT_EQ(t.audio->gear, -1);
  EXPECT_EQ(knob(), Vec3(0, 0, 0));
}

// A downshift raises the rolling resistance from 0.05 to about 0.22 for one second. A second
// downshift within that time neither extends the braking nor starts a new second.
TEST_F(Gears, DownshiftsBrakeForASecondFromTheFirst) {
  build();
  box->ShiftDown();
  EXPECT_GE(t.car->rollingResistance, 0.22f);
  EXPECT_LT(t.car->rollingResistance, 0.23f);
  t.step(25);        // 0.5 s
  box->ShiftDown();  // already in reverse: brakes again all the same
  t.step(24);
  EXPECT_GE(t.car->rollingResistance, 0.22f) << "0.98 s after the first";
  // Now 51 steps, or 1.02 s, after the first downshift but only 0.52 s after the second.
  t.step(2);
  EXPECT_FLOAT_EQ(t.car->rollingResistance, 0.05f) << "the first one's second is up";
  // Passes the moment, 1.5 s after the start, when the second downshift's own second would end;
  // nothing changes there.
  t.step(30);
  EXPECT_FLOAT_EQ(t.car->rollingResistance, 0.05f);
}

TEST_F(Gears, AWheelOnTheRightPutsTheKnobOnTheLeftHandLever) {
  build(1);
  EXPECT_EQ(knob(), Vec3(1, 1, 0)) << "neutral of the left-hand places";
}

TEST(GearNeedles, OneDegreePerKmhAndPerRadianOfRevolutions) {
  VehicleTrack t;
  auto* sound = dynamic_cast<CarAudio*>(t.audio);
  ASSERT_NE(sound, nullptr);
  Object* rev = t.world.scene().createObject("Rev");
  Object* speed = t.world.scene().createObject("Speed");
  sound->ibre_gaz = rev;
  sound->ibre_hiz = speed;
  sound->ibreX = 10.0f;
  t.step(10);
  for (int i = 0; i < 3; ++i) {
    // Set again before each step, as the physics would otherwise slow the car. Backwards at 5 m/s
    // is 18 km/h, and the needle shows the size of the speed without its sign: 18 degrees.
    t.body->setVelocity(t.object->transform().forward() * -5.0f);
    t.step(1);
  }
  sound->engineRpm = 1000.0f;
  // Called by hand right after the rpm is written, with no step between that could change it. 1000
  // * pi / 180 gives the 17.4533 degrees expected below.
  sound->onEngineSpeed(0.0f, 0.0f);
  // A quaternion and its negative are the same rotation, so the dot product may be near 1 or -1.
  auto near = [](Quat a, Quat b) { return std::fabs(std::fabs(glm::dot(a, b)) - 1.0f) < 1e-5f; };
  EXPECT_TRUE(near(speed->transform().localRotation(), quatFromEuler({10, 180, 18})))
      << "reversing at 5 m/s: " << speed->transform().localEulerAngles().z;
  EXPECT_TRUE(near(rev->transform().localRotation(), quatFromEuler({10, 180, 17.4533f})))
      << "1000 rpm: " << rev->transform().localEulerAngles().z;
}

TEST(ManualEngine, RevsFreelyInNeutralAndFollowsTheWheelsInGear) {
  VehicleTrack t;
  auto* sound = dynamic_cast<CarAudio*>(t.audio);
  auto* car = dynamic_cast<CarController*>(t.car);
  ASSERT_TRUE(sound && car);
  t.step(1);  // started: automatic, as the store says
  sound->isManuel = true;
  t.step(100);
  EXPECT_NEAR(sound->engineRpm, sound->idleRpm, 5.0f) << "at rest in neutral: idle";
  // In neutral the pedal has an input of its own; throttleInput, used further down, drives the
  // car.
  car->throttleInputN = 1.0f;
  t.step(50);
  EXPECT_GT(sound->engineRpm, sound->idleRpm + 1000.0f) << "the pedal in neutral revs the engine";
  car->throttleInputN = 0.0f;
  t.step(100);
  EXPECT_NEAR(sound->engineRpm, sound->idleRpm, 5.0f);

  // In first gear the engine turns with the wheels.
  sound->gear = 1;
  car->throttleInput = 1.0f;
  t.step(60);
  EXPECT_TRUE(t.world.logged("transmission GEAR: "));
  float spin = 0.0f;
  ASSERT_TRUE(sound->drivenWheelSpin(spin));
  // The speed the engine is drawn towards in gear: idle plus the driven wheels' rpm times the
  // total ratio. The smoothed value may lag behind this, but must not pass it or the maximum.
  const float wheels = sound->idleRpm + std::fabs(sound->wheelRpm * sound->wheelsToEngineRatio);
  EXPECT_GT(sound->engineRpm, sound->idleRpm + 1000.0f);
  EXPECT_LE(sound->engineRpm, std::min(wheels, sound->maxRpm)) << "smoothed, it trails the wheels as the car speeds up";
}

TEST(GearTutorPanel, StaysHiddenOnceDismissed) {
  TestWorld world([](Registry& r) { r.component<GearTutor>("GearTutor"); }, true);
  world.writeScene("s",
                   R"({"objects": [{"name": "Tip", "components": [{"type": "GearTutor", "prefsName": "gearTip"}]}]})");
  // A stored 1 hides the panel; 0 and 2 both leave it visible.
  for (auto [stored, shown] : {std::pair{0, true}, {2, true}, {1, false}}) {
    world.store->setInt("gearTip", stored);
    ASSERT_TRUE(world.engine->loadScene("s"));
    EXPECT_EQ(world.scene().findPath("Tip")->activeSelf(), shown) << "stored " << stored;
  }
  // The last pass stored 1, which would keep the panel hidden before it could be dismissed.
  world.store->deleteKey("gearTip");
  ASSERT_TRUE(world.engine->loadScene("s"));
  world.scene().findPath("Tip")->getComponent<GearTutor>()->onPressButton();
  EXPECT_FALSE(world.scene().findPath("Tip")->activeSelf());
  EXPECT_EQ(world.store->getInt("gearTip"), 1);
}

}  // namespace
}  // namespace bay::test
