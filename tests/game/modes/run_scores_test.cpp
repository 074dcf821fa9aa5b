// The scores the runs keep beside the design's: Drift's run total with its combo and the map's
// best total, and the result panels' run time with the level's best winning time. The bests are
// read back from the settings file by the next start of the game.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "driving/car_audio.h"
#include "modes/shared/result_times.h"
#include "modes/untimed/drift_manager.h"
#include "modes/untimed/drift_score.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"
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
  explicit DriftRun(const std::string& settings) : world({.settingsFile = [settings](const TempDir&) { return settings; }}) {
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
                                          "tap Canvas/WinPanel/Card/Restart\nexpect scene free\nframes 2\n" + win.substr(start.size()) +
                                          "expect text Canvas/WinPanel/Card/Times \"TIME 0:06.47   BEST 0:06.45\"\n");
  ASSERT_EQ(first.code, 0) << first.err;

  // Standing still until the clock runs out; the loss keeps the best as it was.
  ProgramRun second = run("second.scn", start + "seconds 41\nexpect active Canvas/LossPanel yes\n"
                                                "expect text Canvas/LossPanel/Card/Times \"TIME 0:40.00   BEST 0:06.45\"\n"
                                                "expect store best_time_park_0 6.45\n");
  EXPECT_EQ(second.code, 0) << second.err;
}

}  // namespace
}  // namespace bay::test
