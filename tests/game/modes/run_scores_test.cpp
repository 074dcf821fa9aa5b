// The scores the runs keep beside the design's: Drift's run total with its combo and the map's
// best total, Stunt's jumps, rolls and wall rides with the best jump, and the result panels' run
// time with the level's best winning time. The bests are read back from the settings file by the
// next start of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "controls/steering_wheel.h"
#include "controls/vehicle_input.h"
#include "driving/car_audio.h"
#include "modes/shared/result_times.h"
#include "modes/untimed/drift_manager.h"
#include "modes/untimed/drift_score.h"
#include "modes/untimed/jump_tracker.h"
#include "modes/untimed/stunt_manager.h"
#include "modes/untimed/wall_ride_tracker.h"
#include "platform/object.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "platform/vehicle_controller.h"
#include "platform/wheel_collider.h"
#include "support/run_program.h"
#include "support/shipped_game.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

TEST(DriftScore, ChainsSlidesWithinTheWindowAndAnObstacleBreaksTheChain) {
  struct Slide {
    int points;
    double start, end;
    bool obstacle;
    int wantAward, wantTotal;
  };
  struct Case {
    const char* name;
    std::vector<Slide> slides;
  } cases[] = {
      {"alone", {{150, 0, 2.5, false, 150, 150}}},
      {"chained: x2 then x3",
       {{150, 0, 2.5, false, 150, 150}, {120, 3.0, 5.0, false, 240, 390}, {101, 6.4, 8.0, false, 303, 693}}},
      {"just within the window", {{200, 0, 3, false, 200, 200}, {200, 4.5, 7, false, 400, 600}}},
      {"just past it", {{200, 0, 3, false, 200, 200}, {200, 4.51, 7, false, 200, 400}}},
      {"an obstacle loses the slide and the chain",
       {{150, 0, 2.5, false, 150, 150}, {300, 3, 8, true, 0, 150}, {150, 8.5, 10, false, 150, 300}}},
      {"the multiplier stops at x5",
       {{100, 0, 2, false, 100, 100},
        {100, 2.5, 4.5, false, 200, 300},
        {100, 5, 7, false, 300, 600},
        {100, 7.5, 9.5, false, 400, 1000},
        {100, 10, 12, false, 500, 1500},
        {100, 12.5, 14.5, false, 500, 2000}}},
  };
  for (const Case& c : cases) {
    DriftScore score;
    int n = 0;
    for (const Slide& s : c.slides) {
      ++n;
      if (s.obstacle) {
        score.breakChain();
      } else {
        const int before = score.multiplierFor(s.start);
        EXPECT_EQ(score.addSlide(s.points, s.start, s.end), s.wantAward) << c.name << ", slide " << n;
        EXPECT_EQ(score.multiplier(), before) << c.name << ", slide " << n << ": the multiplier it was promised";
      }
      EXPECT_EQ(score.total(), s.wantTotal) << c.name << ", slide " << n;
    }
  }
}

TEST(ResultTimes, MinutesSecondsAndHundredths) {
  struct Case {
    double seconds;
    const char* want;
  } cases[] = {{0, "0:00.00"}, {6.449, "0:06.45"}, {59.999, "1:00.00"}, {125.5, "2:05.50"}, {-1, "0:00.00"}};
  for (const Case& c : cases) EXPECT_EQ(formatRunTime(c.seconds), c.want) << c.seconds;
}

// A Drift run on the shipped scene and the real car, its skid ratio held where a test puts it.
class DriftRun {
public:
  explicit DriftRun(const std::string& settings)
      : world({.settingsFile = [settings](const TempDir&) { return settings; }}) {
    session.mode = GameMode::Drift;
    EXPECT_TRUE(world.engine->loadScene("free"));
    world.frames(1);
    car = world.scene().find("Car_0");
    audio = car->getComponent<CarAudio>();
    manager = world.scene().findComponent<DriftManager>();
  }
  void skid(bool on, int frames) {
    audio->skidMinSlide = on ? -10.0f : 100.0f;
    audio->skidMaxSlide = on ? -9.0f : 101.0f;
    audio->skidRatioChangeRate = 1e6f;
    world.frames(frames);
  }
  std::string text(const char* path) {
    Object* o = world.scene().findPath(path);
    return o && o->activeInHierarchy() ? o->getComponent<Text>()->text : "(hidden)";
  }

  GameWorld world;
  Object* car = nullptr;
  CarAudio* audio = nullptr;
  DriftManager* manager = nullptr;
};

TEST(DriftRunScore, SlidesOnTheCarAddUpOnTheHudAndTheBestIsThereAfterARestart) {
  TempDir folder;
  const std::string settings = folder.file("settings.db");
  {
    DriftRun run(settings);
    ASSERT_NE(run.manager, nullptr);
    EXPECT_EQ(run.text("Canvas/DriftScore/Total"), "TOTAL 0");
    EXPECT_EQ(run.text("Canvas/DriftScore/Best"), "BEST 0");

    run.skid(true, 150);
    run.skid(false, 2);  // the slide ends on the first frame; the manager reads it on the next
    EXPECT_EQ(run.text("Canvas/DriftScore/Award"), "+150");
    EXPECT_EQ(run.text("Canvas/DriftHud/DriftText"), "(hidden)") << "the design's label goes as it did";
    EXPECT_NE(run.text("Canvas/DriftScore/Total"), "TOTAL 150") << "the total counts up to the sum";
    run.skid(false, 20);
    EXPECT_EQ(run.text("Canvas/DriftScore/Combo"), "COMBO x2") << "a slide started now joins the chain";
    run.skid(true, 120);
    EXPECT_EQ(run.text("Canvas/DriftScore/Combo"), "COMBO x2") << "the slide under way started in the window";
    run.skid(false, 2);
    EXPECT_EQ(run.text("Canvas/DriftScore/Award"), "+240  x2");
    run.skid(false, 60);
    EXPECT_EQ(run.text("Canvas/DriftScore/Total"), "TOTAL 390");
    EXPECT_EQ(run.text("Canvas/DriftScore/Best"), "BEST 390");
    run.skid(false, 50);
    EXPECT_EQ(run.text("Canvas/DriftScore/Award"), "(hidden)") << "gone after its time";

    // Into an obstacle mid-slide: nothing added, and the chain is broken.
    run.skid(true, 130);
    Object* cone = nullptr;
    run.world.scene().forEachObject([&](Object& o) {
      if (!cone && o.compareTag("engel")) cone = &o;
    });
    ASSERT_NE(cone, nullptr);
    run.audio->onCollisionEnter(Contact{.other = cone});
    run.skid(false, 100);
    EXPECT_EQ(run.manager->score().total(), 390);
    EXPECT_EQ(run.text("Canvas/DriftScore/Combo"), "(hidden)");
    EXPECT_EQ(run.world.store->getInt("best_drift_Drift_Map"), 390);
  }
  DriftRun again(settings);
  EXPECT_EQ(again.text("Canvas/DriftScore/Best"), "BEST 390");
  EXPECT_EQ(again.text("Canvas/DriftScore/Total"), "TOTAL 0");
}

// Scripted flights, sampled on the physics steps: a body thrown from `from` at `v` that comes
// down on the ground at height `ground`, upright or leaning as the case says.
TEST(JumpTracker, MeasuresScriptedFlightsWithinFivePercent) {
  struct Case {
    const char* name;
    Vec3 from, v;
    float ground;
    float landingUp;  // the y of the car's up from the touch on
    float spin;       // degrees it rolls over in the air, evenly
    bool jump, clean;
    int rolls;
  } cases[] = {
      {"a hop on the flat", {0, 0.5f, 0}, {0, 4, 20}, 0.5f, 1.0f, 0, true, true, 0},
      {"off a 3.5 m lip down to the ground", {0, 4.0f, 0}, {0, 6, 22}, 0.5f, 0.98f, 0, true, true, 0},
      {"off a lip at a slant", {0, 3.0f, 0}, {6, 5, 18}, 0.5f, 1.0f, 0, true, true, 0},
      {"landed leaning 40 degrees", {0, 0.5f, 0}, {0, 5, 15}, 0.5f, 0.766f, 0, true, false, 0},
      {"a bump is no jump", {0, 0.5f, 0}, {0, 1, 15}, 0.5f, 1.0f, 0, false, false, 0},
      {"a roll, landed", {0, 4.0f, 0}, {0, 7, 15}, 0.5f, 1.0f, 360, true, true, 1},
      {"a roll and a half, on the roof", {0, 4.0f, 0}, {0, 7, 15}, 0.5f, -1.0f, 540, true, false, 1},
  };
  constexpr float g = 9.81f;
  for (const Case& c : cases) {
    // Where the flight meets the ground, from the throw.
    const float drop = c.from.y - c.ground;
    const double airtime = (c.v.y + std::sqrt(c.v.y * c.v.y + 2 * g * drop)) / g;
    const float distance = std::hypot(c.v.x, c.v.z) * float(airtime);
    const float height = c.from.y + c.v.y * c.v.y / (2 * g) - std::min(c.from.y, c.ground);
    JumpTracker tracker;
    std::optional<Jump> got;
    double t = 0;
    auto sample = [&](Vec3 p, Vec3 up, int down) {
      t += 0.02;
      if (auto j = tracker.step({t, p, up, down})) got = j;
    };
    auto rolled = [](float degrees) {
      return Vec3(std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees)), 0);
    };
    const Vec3 upright(0, 1, 0);
    const Vec3 landingUp(std::sqrt(1 - c.landingUp * c.landingUp), c.landingUp, 0);
    for (int i = 0; i < 10; ++i) sample(c.from - c.v * (0.02f * float(10 - i)) * Vec3(1, 0, 1), upright, 4);
    for (double f = 0.02; f < airtime; f += 0.02) {
      const float ft = float(f);
      sample(c.from + Vec3(c.v.x * ft, c.v.y * ft - g * ft * ft / 2, c.v.z * ft), rolled(c.spin * ft / float(airtime)),
             0);
    }
    const Vec3 down = c.from + Vec3(c.v.x, 0, c.v.z) * float(airtime) + Vec3(0, c.ground - c.from.y, 0);
    for (int i = 0; i < 40; ++i) sample(down, landingUp, i % 6 < 4 ? 4 : 2);  // the springs bounce a wheel or two
    ASSERT_EQ(got.has_value(), c.jump) << c.name;
    if (!got) continue;
    EXPECT_NEAR(got->airtime, airtime, 0.05 * airtime) << c.name;
    EXPECT_NEAR(got->distance, distance, 0.05f * distance) << c.name;
    EXPECT_NEAR(got->height, height, 0.05f * height) << c.name;
    EXPECT_EQ(got->clean, c.clean) << c.name;
    EXPECT_EQ(got->rolls, c.rolls) << c.name;
    EXPECT_EQ(got->score, jumpScore(got->airtime, got->distance, got->height, got->clean, got->rolls)) << c.name;
  }
  EXPECT_EQ(jumpScore(1.0, 10, 2, true), 250);
  EXPECT_EQ(jumpScore(1.0, 10, 2, true, 1), 550);
  EXPECT_EQ(jumpScore(1.0, 10, 2, false, 1), 125) << "a roll that doesn't land clean earns nothing";
}

TEST(WallRideTracker, ARideIsALeanOnTheWheelsAtSpeedForHalfASecondOrMore) {
  struct Step {
    float lean;  // degrees
    int down;
    float speed;
    int steps = 25;  // half a second
  };
  struct Case {
    const char* name;
    std::vector<Step> phases;
    bool ride;
  } cases[] = {
      {"up the curve and down", {{0, 4, 20}, {45, 4, 20}, {50, 3, 20}, {0, 4, 20}}, true},
      {"a tip at walking pace", {{0, 4, 4}, {45, 2, 4}, {0, 4, 4}}, false},
      {"a lean in the air", {{0, 4, 20}, {45, 0, 20}, {0, 4, 20}}, false},
      {"a lean too short", {{0, 4, 20}, {45, 4, 20, 20}, {0, 4, 20}}, false},
  };
  for (const Case& c : cases) {
    WallRideTracker tracker;
    std::optional<WallRide> got;
    double t = 0;
    for (const Step& s : c.phases)
      for (int i = 0; i < s.steps; ++i) {
        t += 0.02;
        const float a = glm::radians(s.lean);
        if (auto r = tracker.step(t, {0, 3 * std::sin(a), float(t) * s.speed}, {std::sin(a), std::cos(a), 0}, s.down,
                                  s.speed))
          got = r;
      }
    ASSERT_EQ(got.has_value(), c.ride) << c.name;
    if (!got) continue;
    EXPECT_NEAR(got->seconds, 1.0, 0.05) << c.name;
    EXPECT_NEAR(got->topHeight, 3 * std::sin(glm::radians(50.0f)), 0.01) << c.name;
    EXPECT_EQ(got->score, int(std::lround(got->seconds * 120 + got->topHeight * 25))) << c.name;
  }
}

// The ramp lane flat out from the start, on the real car: each flight as the test sees it on
// the steps (wheels off to wheels down) is the jump the manager measured, within 5 %; the high
// ramp is a real jump; then a ride up the wall's curve; the best jump is there after a restart. (A flight counts from a
// step with no wheel down to the next with one; a bounce just after a landing is part of that landing.)
TEST(StuntJumps, TheRampLaneAtFullThrottleMeasuredOnTheCarAndTheBestAfterARestart) {
  TempDir folder;
  const std::string settings = folder.file("settings.db");
  struct Flight {
    double airtime;
    float distance;
  };
  std::vector<Flight> seen;
  int best = 0;
  {
    GameWorld world({.settingsFile = [&](const TempDir&) { return settings; }});
    session.mode = GameMode::Stunt;
    ASSERT_TRUE(world.engine->loadScene("free"));
    world.frames(1, 0.02f);
    auto* manager = world.scene().findComponent<StuntManager>();
    auto* car = world.scene().findComponent<VehicleController>();
    ASSERT_NE(manager, nullptr);
    std::vector<Jump> measured;
    int jumps = 0;
    bool inAir = false;
    double t = 0, tookOff = 0, landed = -1;
    Vec3 from{0.0f};
    VehicleInput::gaz = 1;
    SteeringWheel::wheelAngle = 0;
    for (int i = 0; i < 17 * 50; ++i) {
      world.frames(1, 0.02f);  // one physics step a frame
      t += 0.02;
      int down = 0;
      for (VehicleWheel* w : car->wheels()) down += w->collider()->grounded() ? 1 : 0;
      const Vec3 p = car->object().transform().position();
      // A bounce in the half second after a landing belongs to that landing.
      if (!inAir && down == 0 && t - landed > JumpTracker::kSettleTime) {
        inAir = true;
        tookOff = t;
        from = p;
      } else if (inAir && down > 0) {
        inAir = false;
        landed = t;
        if (t - tookOff >= JumpTracker::kMinAirtime)
          seen.push_back({t - tookOff, std::hypot(p.x - from.x, p.z - from.z)});
      }
      if (manager->jumps() > jumps) {
        jumps = manager->jumps();
        measured.push_back(*manager->lastJump());
      }
    }
    VehicleInput::gaz = 0;
    ASSERT_EQ(measured.size(), 3u) << "off the low, middle and high ramps";
    ASSERT_EQ(seen.size(), measured.size());
    for (std::size_t k = 0; k < seen.size(); ++k) {
      EXPECT_NEAR(measured[k].airtime, seen[k].airtime, 0.05 * seen[k].airtime) << "jump " << k;
      EXPECT_NEAR(measured[k].distance, seen[k].distance, 0.05f * seen[k].distance) << "jump " << k;
      EXPECT_TRUE(measured[k].clean) << "jump " << k << ": straight on, it lands on its wheels";
      best = std::max(best, measured[k].score);
    }
    EXPECT_GT(measured[2].airtime, 1.2) << "the high ramp is more than a hop";
    EXPECT_GT(measured[2].distance, 25.0f);
    EXPECT_EQ(manager->bestScore(), best);

    // Into the east wall's curve at a slant, throttle held: a ride up it, some 2 m up.
    car->object().transform().place({716, 0.3f, 20}, 20);
    car->rigidbody()->setVelocity({0, 0, 0});
    world.frames(30, 0.02f);
    car->rigidbody()->setVelocity({6.8f, 0, 18.8f});
    VehicleInput::gaz = 1;
    world.frames(5 * 50, 0.02f);
    VehicleInput::gaz = 0;
    ASSERT_TRUE(manager->lastWallRide().has_value());
    EXPECT_NEAR(manager->lastWallRide()->seconds, 1.6, 0.3);
    EXPECT_NEAR(manager->lastWallRide()->topHeight, 2.1f, 0.3f);
    EXPECT_EQ(world.scene().findPath("Canvas/StuntHud/Jump")->getComponent<Text>()->text.rfind("WALL RIDE ", 0), 0u);
  }
  GameWorld again({.settingsFile = [&](const TempDir&) { return settings; }});
  session.mode = GameMode::Stunt;
  ASSERT_TRUE(again.engine->loadScene("free"));
  again.frames(1);
  EXPECT_EQ(again.scene().findPath("Canvas/StuntHud/Best")->getComponent<Text>()->text,
            "BEST JUMP " + std::to_string(best));
}

// Park level 1 won by a push on the drive pedal that rolls the car into the bay, as a player
// plays it from the program; then a second start of the game loses it and still shows that best.
TEST(ResultTimesRestart, TheBestWinningTimeIsStoredAndShownAfterARestart) {
  TempDir data, work;
  auto run = [&](const char* name, const std::string& script) {
    work.write(name, script);
    return runProgram({BAYLINE_BINARY, "--content", shippedContent().string(), "--data-dir", data.path(), "--script",
                       work.file(name)});
  };
  const std::string start = "set Menu.Park yes\nset Level_Park.selectedLeveL_park 0\nload free\nframes 2\n";
  const std::string win = start +
                          "press Canvas/Control/Gas\nseconds 1.3\nrelease Canvas/Control/Gas\nseconds 6\n"
                          "expect active Canvas/WinPanel yes\n";
  ProgramRun first = run("first.scn", win + "expect text Canvas/WinPanel/Card/Times \"TIME 0:06.45   NEW BEST!\"\n" +
                                          "tap Canvas/WinPanel/Card/Restart\nexpect scene free\nframes 2\n" +
                                          win.substr(start.size()) +
                                          "expect text Canvas/WinPanel/Card/Times \"TIME 0:06.47   BEST 0:06.45\"\n");
  ASSERT_EQ(first.code, 0) << first.err;

  // Standing still until the clock runs out; the loss keeps the best as it was.
  ProgramRun second = run("second.scn", start +
                                            "seconds 41\nexpect active Canvas/LossPanel yes\n"
                                            "expect text Canvas/LossPanel/Card/Times \"TIME 0:40.00   BEST 0:06.45\"\n"
                                            "expect store best_time_park_0 6.45\n");
  EXPECT_EQ(second.code, 0) << second.err;
}

// Each levelled mode's loss panel reads its own mode's stored best for the level; a stored best
// that is no time is none. One program run plays the cases in turn.
TEST(ResultTimesRestart, EachModeReadsItsOwnBestAndADamagedOneIsNone) {
  struct Case {
    const char* mode;   // the mode flag
    const char* level;  // its selected level's static
    const char* key;
    const char* stored;
    const char* lose;  // what loses the level at once
    const char* panel;
    const char* want;
  } cases[] = {
      {"Menu.Park", "Level_Park.selectedLeveL_park", "best_time_park_2", "31.5", "set CollisionDetect.gameOver yes",
       "LossPanel", "BEST 0:31.50"},
      {"Menu.career", "Level_Career.selectedLeveL_career", "best_time_career_2", "62.25",
       "set CollisionDetect.gameOver yes", "CareerLossPanel", "BEST 1:02.25"},
      {"Menu.checkpoint", "Level_Cp.selectedLeveL_cp", "best_time_cp_2", "75",
       "set Canvas/CheckpointBar/TimeBack/timeBar Image.fillAmount 0.005", "CheckpointTimeUpPanel", "BEST 1:15.00"},
      {"Menu.Park", "Level_Park.selectedLeveL_park", "best_time_park_2", "-4", "set CollisionDetect.gameOver yes",
       "LossPanel", "BEST --"},
  };
  std::string script;
  for (const Case& c : cases)
    script += std::string("store set-float ") + c.key + " " + c.stored + "\nset " + c.mode + " yes\nset " + c.level +
              " 2\nload free\nframes 2\nseconds 2\n" + c.lose + "\nseconds 1\nexpect active Canvas/" + c.panel +
              " yes\nprint text Canvas/" + c.panel + "/Card/Times\n";
  TempDir data, work;
  work.write("modes.scn", script);
  ProgramRun run = runProgram({BAYLINE_BINARY, "--content", shippedContent().string(), "--data-dir", data.path(),
                               "--script", work.file("modes.scn")});
  ASSERT_EQ(run.code, 0) << run.err;
  std::size_t at = 0;
  for (const Case& c : cases) {
    at = run.out.find(std::string("Canvas/") + c.panel + "/Card/Times text \"TIME 0:0", at);
    ASSERT_NE(at, std::string::npos) << c.key << " " << c.stored << ":\n" << run.out;
    const std::size_t end = run.out.find('\n', at);
    EXPECT_NE(run.out.substr(at, end - at).find(std::string("   ") + c.want + "\""), std::string::npos)
        << c.key << " " << c.stored << ": " << run.out.substr(at, end - at);
    at = end;
  }
}

}  // namespace
}  // namespace bay::test
