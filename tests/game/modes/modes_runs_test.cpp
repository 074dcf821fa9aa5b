// Free drive, Drift and Stunt on the shipped gameplay scene and maps, with real physics: no
// result ever, the drift point counter, the ways out, the start points and the respawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/steering_wheel.h"
#include "controls/vehicle_input.h"
#include "driving/car_audio.h"
#include "driving/vehicle_respawn.h"
#include "modes/untimed/drift_manager.h"
#include "modes/untimed/stunt_manager.h"
#include "modes/untimed/untimed_run_manager.h"
#include "platform/rigidbody.h"
#include "platform/ui.h"
#include "platform/vehicle_controller.h"
#include "support/shipped_game.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

// The untimed modes under test; start() maps each value to the session's GameMode, and modeName
// gives the text for failure messages.
enum class Mode { Free, Drift, Stunt };
const char* modeName(Mode m) { return m == Mode::Free ? "Free" : m == Mode::Drift ? "Drift" : "Stunt"; }

// Fixture on the shipped game. Its pointers belong to the scene that start() loaded last, so a
// test that loads again has to look the car up afresh.
class UntimedRuns : public ShippedGame {
protected:
  // Puts the mode in the session before the load, because the scene sets itself up from it, then
  // runs one frame so that start-up code has finished before the car and label are read.
  void start(Mode m) {
    session.mode = m == Mode::Free ? GameMode::Free : m == Mode::Drift ? GameMode::Drift : GameMode::Stunt;
    const std::size_t seen = world.log.writtenCount();  // a cursor that holds when old lines are dropped
    ASSERT_TRUE(world.engine->loadScene("free"));
    world.frames(1);
    const auto& kept = world.log.lines();
    // The number of lines written during this load, capped by what the log still holds: with 40
    // written before and 65 now it is 25, or 20 if just 20 are kept.
    const std::size_t since = std::min(world.log.writtenCount() - seen, kept.size());
    for (auto& l : std::vector(kept.end() - std::ptrdiff_t(since), kept.end()))
      // Free drive's city maps may not be in the scene yet; everything else must load cleanly.
      if (l.level == Log::Level::Error &&
          !(m == Mode::Free && l.text.find("not set in the scene") != std::string::npos))
        ADD_FAILURE() << modeName(m) << ": " << l.text;
    car = world.scene().find("Car_0");
    ASSERT_NE(car, nullptr);
    audio = car->getComponent<CarAudio>();
    controller = car->getComponent<VehicleController>();
    label = audio->DriftText;
    ASSERT_NE(label, nullptr) << "the HUD hands its point label to the car";
  }
  // Every wheel reads as sliding flat out (or not at all), and the skid ratio follows at once:
  // the counter then sees exactly the ratio a test asks for, on the real car.
  void skid(bool on) {
    // A range wholly below zero puts a slide of zero or more past its top, and one at 100 to 101
    // stays out of reach. The huge change rate lets the ratio arrive within one frame.
    audio->skidMinSlide = on ? -10.0f : 100.0f;
    audio->skidMaxSlide = on ? -9.0f : 101.0f;
    audio->skidRatioChangeRate = 1e6f;
  }
  // Compares the bare object name, so pass "TopBar" and not a path with slashes. The first match
  // decides; a missing object, an inactive one and one under an inactive parent all give false.
  bool shown(const char* path) {
    Object* o = nullptr;
    world.scene().forEachObject([&](Object& x) {
      if (!o && x.name() == path) o = &x;
    });
    return o && o->activeInHierarchy();
  }
  // Method and argument joined by a space, as in "ADShowNative 106", or an empty string when
  // nothing has been requested.
  std::string lastRequest() const {
    auto& r = world.engine->publisher().requests();
    return r.empty() ? "" : r.back().method + " " + r.back().argument;
  }

  Object* car = nullptr;
  CarAudio* audio = nullptr;
  VehicleController* controller = nullptr;
  Text* label = nullptr;
};

TEST_F(UntimedRuns, NoCountdownAndNoResultHoweverLongOrHoweverOftenTheCarCrashes) {
  for (Mode m : {Mode::Free, Mode::Drift, Mode::Stunt}) {
    start(m);
    EXPECT_FALSE(shown("TopBar")) << modeName(m) << ": the countdown is hidden";
    for (int crash = 0; crash < 3; ++crash) {
      // Straight into the nearest obstacle at speed, then some time on the clock.
      Object* cone = nullptr;
      // Takes the first active object tagged "engel" that the walk reaches; distance to the car
      // plays no part.
      world.scene().forEachObject([&](Object& o) {
        if (!cone && o.compareTag("engel") && o.activeInHierarchy()) cone = &o;
      });
      if (cone) {
        // Heading 0 faces +Z, so from 6 m short at 15 m/s the car covers the gap in about 0.4 s,
        // well inside the 300 frames below.
        car->transform().place(cone->transform().position() + Vec3(0, 0.2f, -6), 0);
        car->getComponent<Rigidbody>()->setVelocity({0, 0, 15});
      }
      // The crash flag is also set by hand, so the mode has a crash to ignore even when no
      // obstacle was found or the car missed it.
      session.results.crashed = true;
      // 300 frames of 1/30 s are 10 s, so three crashes put 30 s on the clock in each mode.
      world.frames(300, 1.0f / 30.0f);
    }
    EXPECT_FALSE(shown("WinPanel") || shown("LossPanel")) << modeName(m);
    EXPECT_FALSE(shown("TopBar")) << modeName(m);
    EXPECT_EQ(world.scene().name(), "free") << modeName(m) << ": the run goes on";
  }
}

TEST_F(UntimedRuns, DriftPointsShowFromTheHundredAndFirstSkidFrameAndABreakRestartsThem) {
  start(Mode::Drift);
  skid(true);
  // The count goes up by one a frame, and the frame inside start() ran before the skid was
  // switched on, so 100 frames give exactly 100.
  world.frames(100);
  EXPECT_EQ(audio->driftFrames(), 100);
  EXPECT_FALSE(label->object().activeSelf()) << "nothing for the first 100 frames";
  struct Frame {
    int count;
    const char* text;
    float size;
  } frames[] = {{101, "POINT: 101", 19}, {102, "POINT: 102", 20}, {103, "POINT: 103", 21}};
  for (const Frame& f : frames) {
    world.frames(1);
    EXPECT_EQ(audio->driftFrames(), f.count);
    EXPECT_TRUE(label->object().activeSelf());
    EXPECT_EQ(label->text, f.text);
    EXPECT_FLOAT_EQ(label->fontSize, f.size) << "pops up at 19 and grows a size a frame";
  }
  // The size is 21 here and would be 61 after 40 more frames, so the limit of 38 is reached with
  // frames to spare.
  world.frames(40);
  EXPECT_FLOAT_EQ(label->fontSize, 38.0f) << "but never beyond 38";

  // A single frame under the threshold clears the count, hides the label and puts the size back to
  // 18, from which the next showing grows to 19.
  skid(false);  // the first frame below 0.7
  world.frames(1);
  EXPECT_EQ(audio->driftFrames(), 0);
  EXPECT_FALSE(label->object().activeSelf());
  EXPECT_FLOAT_EQ(label->fontSize, 18.0f);
  skid(true);
  world.frames(1);
  EXPECT_EQ(audio->driftFrames(), 1) << "the next skid starts again from 1";
}

// The threshold is inclusive: 0.7 counts and 0.69 does not. The 2.5 case shows that a ratio above
// 1 counts as well.
TEST_F(UntimedRuns, TheThresholdIsASkidRatioOfSevenTenths) {
  start(Mode::Drift);
  struct Case {
    float ratio;
    bool counts;
  } cases[] = {{0.69f, false}, {0.7f, true}, {2.5f, true}, {0.0f, false}};
  for (const Case& c : cases) {
    // Settle at no skid, then hold the ratio where the case puts it.
    audio->skidRatioChangeRate = 1e6f;
    // With the fast rate restored after the previous case froze it, this range pulls the ratio to
    // zero in one frame, so no count carries over from case to case.
    audio->skidMinSlide = 100.0f;
    audio->skidMaxSlide = 101.0f;
    world.frames(1);
    ASSERT_EQ(audio->driftFrames(), 0);
    audio->skidRatio = c.ratio;
    audio->skidRatioChangeRate = 0.0f;  // the ratio stays where the case put it
    world.frames(1);
    EXPECT_EQ(audio->driftFrames(), c.counts ? 1 : 0) << c.ratio;
  }
}

TEST_F(UntimedRuns, TheCounterDoesNotRunInFreeOrStunt) {
  for (Mode m : {Mode::Free, Mode::Stunt}) {
    start(m);
    skid(true);
    // 150 frames is past the 100 after which Drift would show its label, so a counter running here
    // by mistake would be seen.
    world.frames(150);
    EXPECT_EQ(audio->driftFrames(), 0) << modeName(m);
    EXPECT_FALSE(label->object().activeSelf()) << modeName(m);
    EXPECT_FLOAT_EQ(label->fontSize, 18.0f) << modeName(m);
  }
}

TEST_F(UntimedRuns, AnObstacleHitHidesThePointsAndRestartsTheCount) {
  start(Mode::Drift);
  skid(true);
  Object* cone = world.scene().find("DriftMap/Pivot0_4");
  ASSERT_NE(cone, nullptr);
  // 40 m at 12 m/s takes about 3.3 s, or 200 frames, long enough for the count to pass 150 and the
  // label to show before the hit.
  car->transform().place(cone->transform().position() + Vec3(0, 0.1f, -40), 0);
  world.frames(2);
  car->getComponent<Rigidbody>()->setVelocity({0, 0, 12});
  int before = 0;
  // Stops at the frame that logs the hit, with 400 frames as the limit. The count is read ahead of
  // each frame, so `before` keeps the value from just before the hit; the text must match the
  // game's log line exactly.
  for (int i = 0; i < 400 && !world.logged("çarptın puan kapanması lazım"); ++i) {
    before = audio->driftFrames();
    world.frames(1);
  }
  ASSERT_TRUE(world.logged("çarptın puan kapanması lazım"));
  EXPECT_GT(before, 150) << "the label was showing when the car hit the cone";
  EXPECT_LE(audio->driftFrames(), 1) << "restarted (the slide goes on, so it may count this frame again)";
  EXPECT_FALSE(label->object().activeSelf());
}

TEST_F(UntimedRuns, DriftStartsWithTractionControlOffAndRestartSwitchesItOffAgain) {
  start(Mode::Drift);
  EXPECT_FALSE(controller->tractionControl);
  // find() passes over inactive objects, so finding Off and not finding On tells which of the two
  // icons is lit.
  EXPECT_NE(world.scene().find("Canvas/Control/Aids/TCS/Off"), nullptr);
  EXPECT_EQ(world.scene().find("Canvas/Control/Aids/TCS/On"), nullptr);
  // Switched on first, so that the value seen after the restart has to come from the new run's own
  // set-up.
  controller->tractionControl = true;  // the player turns it back on
  world.scene().find("gameManager_Drift")->getComponent<DriftManager>()->Restart();
  world.frames(2);
  EXPECT_EQ(world.scene().name(), "free");
  EXPECT_EQ(session.mode, GameMode::Drift);
  // The restart replaced the scene, so `car` and `controller` from before it must not be used; the
  // new car is looked up by name.
  Object* again = world.scene().find("Car_0");
  EXPECT_FALSE(again->getComponent<VehicleController>()->tractionControl);
  EXPECT_NE(world.scene().find("Canvas/Control/Aids/TCS/Off"), nullptr);
  EXPECT_EQ(world.scene().find("Canvas/Control/Aids/TCS/On"), nullptr);
}

TEST_F(UntimedRuns, EachWayOutReportsItsEventBeforeTheLoadAndLevelSelectGoesToTheCareerList) {
  struct Case {
    Mode mode;
    const char* manager;
    // A pointer to a member of the shared base class lets one table drive the same three
    // operations on three different managers.
    void (UntimedRunManager::*op)();
    const char* event;  // "" for none
    const char* scene;
  } cases[] = {
      {Mode::Free, "gameManager_free", &UntimedRunManager::Menu, "ADShowNative 106", "menu"},
      {Mode::Drift, "gameManager_Drift", &UntimedRunManager::LevelSelect, "ADShowNative 105", "level_career"},
      {Mode::Stunt, "gameManager_Stunt", &UntimedRunManager::LevelSelect, "ADShowNative 105", "level_career"},
      {Mode::Free, "gameManager_free", &UntimedRunManager::LevelSelect, "ADShowNative 105", "level_career"},
      {Mode::Stunt, "gameManager_Stunt", &UntimedRunManager::Menu, "ADShowNative 106", "menu"},
      {Mode::Stunt, "gameManager_Stunt", &UntimedRunManager::Restart, "", "free"},
  };
  for (const Case& c : cases) {
    start(c.mode);
    // Counted after start(), so requests made while loading are left out and the operation must
    // add exactly one.
    const std::size_t before = world.engine->publisher().requests().size();
    auto* menu = dynamic_cast<UntimedRunManager*>(world.scene().find(c.manager)->getComponent<Component>());
    ASSERT_NE(menu, nullptr) << c.manager;
    (menu->*c.op)();
    // The load is only asked for: the event is already out while the old scene still runs.
    EXPECT_EQ(world.scene().pendingLoad(), c.scene) << c.manager;
    EXPECT_EQ(world.scene().name(), "free");
    // An empty event, as for Restart, skips the request checks.
    if (*c.event) {
      EXPECT_EQ(world.engine->publisher().requests().size(), before + 1) << c.manager;
      EXPECT_EQ(lastRequest(), c.event) << c.manager;
    }
    world.frames(1);
    EXPECT_EQ(world.scene().name(), c.scene) << c.manager;
    // The new scene needs a frame of its own before its code sets the mode; until then the session
    // still holds the mode just left.
    if (std::string(c.scene) == "level_career") {
      world.frames(1);
      EXPECT_EQ(session.mode, GameMode::Career) << "the Career list puts the game in Career";
    }
  }
}

TEST_F(UntimedRuns, FreeDriveStartsWhereTheDrawsSay) {
  struct Case {
    int map, start;
    Vec3 at;
    float heading;
  } cases[] = {{1, 3, {216, 0, 120}, 0}, {1, 1, {45, 0, 194}, 90}};
  for (const Case& c : cases) {
    // The load takes its draws in this order, map and then start, so both are queued before it. No
    // frame runs afterwards, so physics has not yet moved the car when its place is checked.
    world.engine->random().queue({c.map, c.start});
    session.mode = GameMode::Free;
    ASSERT_TRUE(world.engine->loadScene("free"));
    Object* car0 = world.scene().find("Car_0");
    EXPECT_NEAR(glm::length(car0->transform().position() - c.at), 0.0f, 1e-3f) << c.start;
    const Vec3 f = car0->transform().forward();
    // Heading is measured from +Z towards +X: a forward of (1, 0, 0) gives atan2(1, 0), which is
    // 90 degrees.
    EXPECT_NEAR(std::atan2(f.x, f.z) * 57.29578f, c.heading, 0.01f) << c.start;
  }
}

}  // namespace
}  // namespace bay::test

namespace bay::test {
namespace {

// Drives with the player's controls for `seconds` (pedals and wheel as the panel writes them).
void hold(TestWorld& world, float seconds, int gaz, int handbrake, float wheel) {
  // These inputs are static and stay as set after the call, until something writes them again. The
  // time is rounded up to whole frames of 1/60 s, so 0.01 s still runs one.
  VehicleInput::gaz = gaz;
  VehicleInput::elFreni = handbrake;
  SteeringWheel::wheelAngle = wheel;
  world.frames(int(std::ceil(seconds * 60.0f)));
}

TEST_F(UntimedRuns, AHeldPowerSlideOnTheDriftMapPassesThreeHundredPoints) {
  start(Mode::Drift);
  ASSERT_FALSE(controller->tractionControl);
  int best = 0;
  hold(world, 2.0f, 1, 0, 0);         // away from the start
  hold(world, 0.6f, 1, 1, 500);       // a flick of the handbrake at full left lock
  // 480 frames in which the count must pass 300, so the slide has to last over 5 s unbroken.
  // `best` keeps the peak, since a break sends the count back to 0.
  for (int i = 0; i < 8 * 60; ++i) {  // then the throttle holds the slide
    hold(world, 1.0f / 60.0f, 1, 0, 500);
    best = std::max(best, audio->driftFrames());
  }
  EXPECT_GT(best, 300);
  EXPECT_TRUE(label->object().activeSelf());
  EXPECT_EQ(label->text.rfind("POINT: ", 0), 0u);
}

TEST_F(UntimedRuns, AStuntThatRollsTheCarEndsWithItUprightWithinThreeSeconds) {
  start(Mode::Stunt);
  auto* respawn = world.scene().find("VehicleRespawn")->getComponent<VehicleRespawn>();
  ASSERT_NE(respawn, nullptr) << "Stunt switches the respawn on";
  // Up the high ramp with only the right wheels on it: the car tips off its side and rolls.
  Object* ramp = world.scene().find("StuntMap/RampHigh");
  ASSERT_NE(ramp, nullptr);
  // Facing +Z the car's right is -X, so an offset towards +X leaves its right side over the ramp.
  car->transform().place(ramp->transform().position() + Vec3(4.6f, 0.3f, -20), 0);
  world.frames(30);
  car->getComponent<Rigidbody>()->setVelocity({0, 0, 14});
  int upsideDownAt = -1, uprightAt = -1;
  for (int i = 0; i < 12 * 60 && uprightAt < 0; ++i) {
    hold(world, 1.0f / 60.0f, 1, 0, 0);
    const float up = car->transform().up().y;
    // up.y is the cosine of the tilt: below 0.3 the car leans more than about 72 degrees, and
    // above 0.95 it is within about 18 of upright.
    if (upsideDownAt < 0 && up < 0.3f) upsideDownAt = i;
    // Upright counts once a respawn has happened and its fade is over, so a car that rolls back
    // onto its wheels by itself does not end the loop.
    if (upsideDownAt >= 0 && respawn->respawns() > 0 && !respawn->fading() && up > 0.95f) uprightAt = i;
  }
  ASSERT_GE(upsideDownAt, 0) << "the car rolled";
  ASSERT_GE(uprightAt, 0) << "and was put back";
  EXPECT_LE(uprightAt - upsideDownAt, 3 * 60);
  EXPECT_LT(glm::length(car->getComponent<Rigidbody>()->velocity()), 2.0f);
}

TEST_F(UntimedRuns, ACarThatFallsBelowTheMapComesBackAtOnce) {
  start(Mode::Stunt);
  world.frames(30);  // it stands on the start with four wheels down
  auto* respawn = world.scene().find("VehicleRespawn")->getComponent<VehicleRespawn>();
  // Copied before the drop, so the check compares with the place known while the car stood on the
  // map.
  const Vec3 safe = respawn->safePosition();
  car->transform().place({610, -30, 100}, 45);
  world.frames(40);
  // Exactly one in 40 frames: the car must not be respawned again after it is back.
  EXPECT_EQ(respawn->respawns(), 1);
  EXPECT_LT(glm::length(car->transform().position() - safe), 1.0f);
  EXPECT_GT(car->transform().up().y, 0.95f);
}

}  // namespace
}  // namespace bay::test
