// The car's sound: the automatic engine model, the skid ratio, the engine source, impacts, and
// the steps a game's own sound component builds on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/access.h"
#include "support/vehicle_track.h"

namespace bay::test {
namespace {

TEST(VehicleAudio, AutomaticGearboxPicksTheGearAndTheEngineSpeed) {
  VehicleAudio a;  // idle 800, up 5600, down 3200 (a span of 2400 per gear), 5 gears
  struct Case {
    float wheelRpm, e;  // e: the engine speed the wheels ask for
    int gear;
    float rpm;
  } cases[] = {
      {0.5f, 7.0f, 0, 807.0f},                         // barely turning: idle
      {-40.0f, -560.0f, -1, 1360.0f},                  // reversing
      {100.0f, 4000.0f, 1, 4800.0f},                   // first gear: e + idle
      {200.0f, 4800.0f + 1200.0f, 2, 4400.0f},         // half way through second
      {300.0f, 4800.0f + 2400.0f * 2.5f, 4, 4400.0f},  // half way through fourth
      {900.0f, 4800.0f + 2400.0f * 5.0f, 5,
       4800.0f + 2400.0f * 5.0f - 4800.0f - 2400.0f * 3.0f + 3200.0f},  // top gear climbs on
  };
  for (const Case& c : cases) {
    a.wheelRpm = c.wheelRpm;
    int gear = 99;
    float rpm = 0;
    a.automaticGear(c.e, gear, rpm);
    EXPECT_EQ(gear, c.gear) << "e = " << c.e;
    EXPECT_NEAR(rpm, c.rpm, 0.5f) << "e = " << c.e;
  }
}

TEST(VehicleAudio, SmoothingFollowsTheLastGearChange) {
  VehicleAudio a;
  a.lastGear = 2;
  a.engineRpm = 3000.0f;
  a.smoothEngine(5000.0f, 3, 0.5f, 0.1f);  // an upshift
  EXPECT_EQ(a.smoothingRate, a.gearUpRate);
  EXPECT_NEAR(a.engineRpm, 3000.0f + 2000.0f * a.gearUpRate * 0.1f, 0.01f);
  EXPECT_NEAR(a.throttleRpm, 0.5f * a.throttleRpmBoost * a.gearUpRate * 0.1f, 0.01f);
  a.lastGear = 3;
  a.smoothEngine(1e6f, 2, 0.0f, 1.0f);  // a downshift; the target is clamped, the factor too
  EXPECT_EQ(a.smoothingRate, a.gearDownRate);
  EXPECT_EQ(a.engineRpm, a.maxRpm);
  a.lastGear = 2;
  a.smoothEngine(0.0f, 2, 0.0f, 1.0f);
  EXPECT_EQ(a.smoothingRate, a.gearDownRate) << "no change of gear: the rate stays";
  EXPECT_EQ(a.engineRpm, 10.0f) << "never below 10";
}

TEST(VehicleAudio, SkidRatioSumsTheWheelsOnHardGroundOrNone) {
  VehicleTrack t;
  t.step(20);
  const char* wheels[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  // Slide speeds of 1.5 (nothing), 3.25 (half), 5 and 9 (full) m/s between skidMinSlide 1.5
  // and skidMaxSlide 5; the last wheel is in the air.
  const float slides[] = {1.5f, 3.25f, 5.0f, 9.0f};
  for (int i = 0; i < 4; ++i) {
    auto& s = PhysicsAccess::state(t.wheel(wheels[i]));
    s.forwardSlip = slides[i];
    s.sidewaysSlip = 0.0f;
    s.surface = SurfaceType::Hard;
  }
  PhysicsAccess::state(t.wheel("WheelRR")).grounded = false;
  t.audio->skidRatio = 0.0f;
  t.audio->updateTyres(0.02f);
  EXPECT_NEAR(t.audio->skidRatio, 2.5f * 8.0f * 0.02f, 1e-4f) << "moves towards 0 + 0.5 + 1 + 1 by rate x dt";
  t.audio->updateTyres(1.0f);
  EXPECT_NEAR(t.audio->skidRatio, 2.5f, 1e-4f) << "the factor is clamped to 1";
  PhysicsAccess::state(t.wheel("WheelRL")).surface = SurfaceType::Grass;
  t.audio->updateTyres(1.0f);
  EXPECT_NEAR(t.audio->skidRatio, 1.5f, 1e-4f) << "soft ground slides silently";
  EXPECT_TRUE(t.audio->skidSound->isPlaying());
  EXPECT_EQ(t.audio->skidSound->volume, 1.0f);
}

TEST(VehicleAudio, EngineSoundRisesWithTheCarAndStopsWithoutDrivenWheels) {
  VehicleTrack t;
  t.step(20);
  AudioSource& engine = *t.audio->engineSound;
  EXPECT_TRUE(engine.isPlaying()) << "idling";
  const float idlePitch = engine.pitch;
  EXPECT_NEAR(idlePitch, t.audio->idlePitch, 0.05f);
  t.car->throttleInput = 1.0f;
  t.step(250);
  EXPECT_GT(t.audio->gear, 1) << "the automatic box has shifted up, at " << t.car->speedKmh() << " km/h";
  EXPECT_GT(t.audio->engineRpm, t.audio->idleRpm + 1000.0f);
  EXPECT_GT(engine.pitch, idlePitch + 0.3f);
  EXPECT_LE(engine.pitch, t.audio->maxPitch);
  EXPECT_GT(engine.volume, t.audio->idleVolume);
  for (VehicleWheel* w : t.car->wheels()) w->drive = false;
  t.step(1);
  EXPECT_FALSE(engine.isPlaying());
}

TEST(VehicleAudio, AHardHitPlaysTheImpact) {
  VehicleTrack t;
  Object* wall = t.world.scene().createObject("Wall");
  wall->transform().setPosition(Vec3(0, 1, 20));
  t.step(20);
  auto* box = wall->addComponent<BoxCollider>();
  box->size = Vec3(10, 2, 1);
  box->refresh();
  t.car->throttleInput = 1.0f;
  bool played = false;
  for (int i = 0; i < 300 && !played; ++i) {
    t.step();
    played = !AudioSourceAccess::takeOneShots(*t.audio->impactSound).empty();
  }
  EXPECT_TRUE(played);
}

// A game's sound component: the kit's steps with its own after them.
class GameSound : public VehicleAudio {
public:
  static std::vector<std::string> calls;
  static void describe(Describe<GameSound>& d) { VehicleAudio::describe(d); }
  void onEngineSpeed(float, float) override { calls.push_back("needles"); }
  void updateTyres(float dt) override {
    VehicleAudio::updateTyres(dt);
    calls.push_back("drift counter");
  }
  void onFrame() override {
    VehicleAudio::onFrame();
    calls.push_back("label");
  }
};
std::vector<std::string> GameSound::calls;

TEST(VehicleAudio, AGameExtendsItsStepsInOrder) {
  VehicleTrack t(0.0f, 0.0f, [](Registry& r) { r.component<GameSound>("GameSound"); });
  t.object->getComponent<VehicleAudio>()->setEnabled(false);
  auto* game = t.object->addComponent<GameSound>();
  game->idleRpm = 900.0f;
  GameSound::calls.clear();
  t.step(1);
  EXPECT_EQ(GameSound::calls, (std::vector<std::string>{"needles", "drift counter", "label"}));
  EXPECT_EQ(game->controller, t.car) << "found on its object";
  EXPECT_NE(t.world.registry.find("GameSound")->field("skidMinSlide"), nullptr) << "the kit's fields are the game's";
}

}  // namespace
}  // namespace bay::test
