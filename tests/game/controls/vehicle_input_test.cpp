// The car's input: the pedal tables, the steering angle, the reset key, and the reset that
// works once a second.
#include <gtest/gtest.h>

#include "controls/steering_wheel.h"
#include "controls/vehicle_input.h"
#include "driving/car_controller.h"
#include "engine/core/access.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/rigidbody.h"
#include "platform/time.h"
#include "support/fresh_session.h"
#include "support/vehicle_track.h"

namespace bay::test {
namespace {

TEST(VehicleInputTables, ContinuousPedals) {
  struct Row {
    int gaz, fren, brake;
    float speed, throttle, brakeOut;
  } rows[] = {
      {0, 1, 0, 0.0f, -1, 0},  // reverse drive
      {1, 1, 1, 3.0f, -1, 0},  // reverse wins over everything
      {1, 0, 0, -2.0f, 0, 1},  // still rolling back: brake first
      {1, 0, 1, -0.1f, 1, 0},  // -0.1 m/s is slow enough to drive on; the brake pedal is ignored
      {1, 0, 0, -0.1001f, 0, 1}, {0, 0, 1, 5.0f, 0, 1},  // only the brake pedal
      {0, 0, 0, 5.0f, 0, 0},
  };
  for (const Row& r : rows) {
    auto p = VehicleInput::continuousPedals(r.gaz, r.fren, r.brake, r.speed);
    EXPECT_EQ(p.throttle, r.throttle) << r.gaz << r.fren << r.brake << " at " << r.speed;
    EXPECT_EQ(p.brake, r.brakeOut) << r.gaz << r.fren << r.brake << " at " << r.speed;
  }
  auto b = VehicleInput::separatePedals(1, 1, false);
  EXPECT_EQ(b.throttle, 1.0f);
  EXPECT_EQ(b.brake, 1.0f);
  b = VehicleInput::separatePedals(1, 1, true);
  EXPECT_EQ(b.throttle, -1.0f);
  EXPECT_EQ(b.brake, 0.0f);
}

class CarInput : public ::testing::Test {
protected:
  CarInput() {
    input = t.object->addComponent<VehicleInput>();
    car = dynamic_cast<CarController*>(t.car);
    t.step(30);  // settled on its wheels
  }
  ~CarInput() override { t.world.engine->time().setTimeScale(1.0f); }
  float height() const { return t.object->transform().position().y; }
  FreshSession run;  // the pedals and the wheel released before and after
  VehicleTrack t;
  VehicleInput* input = nullptr;
  CarController* car = nullptr;
};

TEST_F(CarInput, DrivesTheCarFromTheStatics) {
  EXPECT_EQ(input->target, t.car) << "the controller on its own object";
  for (auto [angle, steerInput] : {std::pair{500.0f, -1.0f}, {-500.0f, 1.0f}, {650.0f, -1.3f}, {0.0f, 0.0f}}) {
    SteeringWheel::wheelAngle = angle;
    input->onFixedStep();
    EXPECT_FLOAT_EQ(t.car->steerInput, steerInput) << "wheel " << angle << ": passed on unscaled";
  }
  VehicleInput::gaz = 1;
  VehicleInput::elFreni = 1;
  t.step(1);
  EXPECT_FLOAT_EQ(t.car->throttleInput, 1.0f);
  EXPECT_FLOAT_EQ(t.car->handbrakeInput, 1.0f);
  VehicleInput::elFreni = 0;
  t.step(100);
  EXPECT_GT(t.speed(), 3.0f) << "the pedal drives the car";
  VehicleInput::gaz = 0;
  VehicleInput::fren = 1;
  t.step(1);
  EXPECT_FLOAT_EQ(t.car->throttleInput, -1.0f);
}

TEST_F(CarInput, ResetKeyPressesBetweenStepsGiveOneReset) {
  Input& keys = t.world.engine->input();
  const float ground = height();
  // Three presses, each in a frame of its own, none of which runs a physics step.
  for (int i = 0; i < 3; ++i) {
    InputFeed(keys).setKey(Key::Return, true);
    t.world.engine->frame(0.001f);
    InputFeed(keys).setKey(Key::Return, false);
    t.world.engine->frame(0.001f);
  }
  EXPECT_NEAR(height(), ground, 0.01f) << "no step yet: no reset";
  t.world.engine->frame(0.02f);
  EXPECT_NEAR(height(), ground + 1.6f, 0.05f) << "one reset lifts it 1.6 m, not 4.8";
}

TEST_F(CarInput, ResetCarWorksOnceASecondAndWaitsWhilePaused) {
  const float ground = height();
  car->ResetCar();
  EXPECT_NEAR(height(), ground + 1.6f, 0.05f);
  EXPECT_FALSE(car->resetLimiter);
  t.step(5);
  const float lifted = height();
  car->ResetCar();
  EXPECT_NEAR(height(), lifted, 0.01f) << "locked for a second";

  t.world.engine->time().setTimeScale(0.0f);
  t.step(100);
  EXPECT_FALSE(car->resetLimiter) << "the lock waits in game time";
  t.world.engine->time().setTimeScale(1.0f);
  t.step(46);
  EXPECT_TRUE(car->resetLimiter);
  t.step(100);  // landed again
  const float landed = height();
  car->ResetCar();
  EXPECT_NEAR(height(), landed + 1.6f, 0.05f);
}

}  // namespace
}  // namespace bay::test
