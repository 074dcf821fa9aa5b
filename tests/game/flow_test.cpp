// The first steps of the game's flow: the start screen, the mode list, the mode flags and the
// crash flag.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/automation/script_runner.h"
#include "language/language_manager.h"
#include "menu/main_menu.h"
#include "publisher/ad_show.h"
#include "support/shipped_game.h"

namespace bay::test {
namespace {

using Requests = std::vector<std::pair<std::string, std::string>>;

// Writes small scenes under the names the game code itself asks for: the start screen goes on to
// "menu", Parking() to "level_park" and Free() to "free". Renaming one here would leave that step
// without its scene.
class GameFlow : public ShippedGame {
protected:
  GameFlow() : ShippedGame({.ownScenes = true}) {
    world.writeScene("start", R"({"objects": [{"name": "S", "components": [{"type": "StartScreen"}]}]})");
    world.writeScene("menu", R"({"objects": [{"name": "Menu", "components": [{"type": "Menu", "loading": "loading"}]},
                                              {"name": "loading", "active": false, "components": [{"type": "LoadingView"}]}]})");
    // Stays empty because the parking test checks only that the scene of this name was entered.
    world.writeScene("level_park", R"({"objects": []})");
    // The three other objects differ in their tags, which is what the crash test turns on: "engel"
    // and "TrafficCar" count as a crash, "Untagged" does not.
    world.writeScene("free",
                     R"({"objects": [{"name": "Car_0", "tag": "Player", "components": [{"type": "CollisionDetect"}]},
                                              {"name": "Cone", "tag": "engel"}, {"name": "Bus", "tag": "TrafficCar"},
                                              {"name": "Kerb", "tag": "Untagged"},
                                              {"name": "Assembler", "components": [{"type": "level_secimi"}]}]})");
  }
  // Gives every request so far as method and argument pairs, oldest first. Reading does not empty
  // the list, so a later check in the same test must name the earlier requests again.
  Requests requests() const {
    Requests out;
    for (auto& r : world.engine->publisher().requests()) out.emplace_back(r.method, r.argument);
    return out;
  }
};

TEST_F(GameFlow, StartScreenWaitsInRealTimeThenLoadsTheMenu) {
  ASSERT_TRUE(world.engine->loadScene("start"));
  world.engine->time().setTimeScale(0.0f);  // the start screen does not care
  world.frames(89);                         // 1.48 s
  EXPECT_EQ(world.scene().name(), "start");
  EXPECT_EQ(requests(), (Requests{{"ADShowNative", "102"}}));
  // Brings the total to 91 frames, about 1.52 s, so the change of scene has to fall between 1.48 s
  // and 1.52 s.
  world.frames(2);
  EXPECT_EQ(world.scene().name(), "menu");
  EXPECT_EQ(requests(), (Requests{{"ADShowNative", "102"}, {"ADShowNative", "144"}}));
}

TEST_F(GameFlow, MenuStartClearsTheModeAndParkingGoesToTheLevelList) {
  // Neither the mode nor the level numbers start at their cleared values, None and -1, so the
  // checks below pass only if loading the menu resets them.
  session.mode = GameMode::Stunt;
  session.levels = {.park = 6, .career = 2, .checkpoint = 9};
  ASSERT_TRUE(world.engine->loadScene("menu"));
  world.frames(1);
  EXPECT_EQ(session.mode, GameMode::None);
  EXPECT_EQ(session.levels.park, -1);
  EXPECT_EQ(session.levels.career, -1);
  EXPECT_EQ(session.levels.checkpoint, -1);
  world.scene().find("Menu")->getComponent<MainMenu>()->Parking();
  EXPECT_EQ(session.mode, GameMode::Park);
  // Checked before another frame runs, while the new scene is looked for only after one.
  EXPECT_TRUE(world.logged("加载开始"));
  world.frames(1);
  EXPECT_EQ(world.scene().name(), "level_park");
  EXPECT_EQ(requests(), (Requests{{"ADShowNative", "105"}}));
}

TEST_F(GameFlow, FreeDriveReportsLoadAroundTheRequest) {
  ASSERT_TRUE(world.engine->loadScene("menu"));
  world.frames(1);
  world.scene().find("Menu")->getComponent<MainMenu>()->Free();
  world.frames(1);
  EXPECT_EQ(world.scene().name(), "free");
  // The same pair, in the same order, as the start screen sends, where Parking() sends a single
  // 105.
  EXPECT_EQ(requests(), (Requests{{"ADShowNative", "102"}, {"ADShowNative", "144"}}));
}

TEST_F(GameFlow, CrashFlagFollowsTheOtherObjectsTagExceptInFreeDrive) {
  struct Case {
    const char* other;
    bool freeDrive;
    bool crashed;
  } cases[] = {{"Cone", false, true}, {"Bus", false, true}, {"Kerb", false, false}, {"Bus", true, false}};
  // Bus appears twice with only the mode changed, so the false in the last row comes from free
  // drive and not from the tag.
  for (const Case& c : cases) {
    session.mode = c.freeDrive ? GameMode::Free : GameMode::None;
    session.results.crashed = true;  // left over from an earlier level
    ASSERT_TRUE(world.engine->loadScene("free"));
    world.frames(1);
    EXPECT_FALSE(session.results.crashed) << "cleared when the run starts";
    // Nothing in this scene has a collider, so the contact is queued by hand. It must come after
    // the first frame, since the start of the run clears the flag.
    world.physics.queueCollisionEnter(*world.scene().find("Car_0"), *world.scene().find(c.other));
    world.frames(2);
    EXPECT_EQ(session.results.crashed, c.crashed) << c.other << (c.freeDrive ? " in free drive" : "");
  }
}

// The menu's six mode flags are views of the one mode, as scenarios set and read them: one on
// chooses its mode and reads every other off; off clears the mode only if it was its own.
TEST_F(GameFlow, TheModeFlagsAreViewsOfTheOneMode) {
  std::ostringstream out, err;
  ScriptRunner runner(*world.engine, out, err);
  // Traced through: Stunt, then Park replaces it; switching Stunt off changes nothing because the
  // mode is Park by then; checkpoint replaces Park. The flags take yes and no as well as true and
  // false.
  EXPECT_EQ(runner.run(R"(set Menu.Stunt true
set Menu.Park true
expect static Menu.Park true
expect static Menu.Stunt false
expect static Menu.free false
set Menu.Stunt false
expect static Menu.Park true
set Menu.checkpoint yes
expect static Menu.checkpoint yes
expect static Menu.Park no
)",
                       "flags.scn"),
            ScriptRunner::Passed)
      << err.str();
  EXPECT_EQ(session.mode, GameMode::Checkpoint);
  // Here the flag switched off is the current mode's own, so the mode falls back to None.
  EXPECT_EQ(runner.run("set Menu.checkpoint false\n", "off.scn"), ScriptRunner::Passed) << err.str();
  EXPECT_EQ(session.mode, GameMode::None);
}

TEST_F(GameFlow, ScenariosSeeTheRequestsAndSetTheServicesAnswers) {
  // Replaces the fixture's "menu" scene, so it has to be written before the load below.
  world.writeScene("menu", R"({"objects": [{"name": "AdReceiver", "components": [{"type": "AdReceiver"}]},
                                            {"name": "Menu", "components": [{"type": "Menu"}]}]})");
  ASSERT_TRUE(world.engine->loadScene("menu"));
  std::ostringstream out, err;
  ScriptRunner runner(*world.engine, out, err);
  EXPECT_EQ(runner.run(R"(frames 1
ads channel "{\"showExit\": false}"
call Menu.OriantationQuit
frames 1
expect request onReady
expect request onChannelInfo
expect request ADShowQuit
print requests
)",
                       "quit.scn"),
            ScriptRunner::Passed)
      << err.str();
  // The printout still holds all three requests, although the expect lines have already matched
  // them.
  EXPECT_EQ(out.str(), "request onReady \"\"\nrequest onChannelInfo \"\"\nrequest ADShowQuit \"\"\n");
  EXPECT_EQ(runner.run("expect request ADShowNative 105\n", "more.scn"), ScriptRunner::Failed);
  // The whole error text is compared, so this also shows that the passing script before it wrote
  // nothing to err.
  EXPECT_EQ(err.str(), "more.scn:1: expect request ADShowNative 105: no request since the last expect request\n");
}

TEST(AdShowEvents, MethodsAndArgumentsAsTheServiceExpectsThem) {
  Log log;
  log.setEchoToStderr(false);
  // Takes the log by reference to a local declared before it, so the log is destroyed last.
  PublisherStandIn publisher(log);
  AdShow::bind(&publisher);
  AdShow::AdPause();
  AdShow::AdWin();
  AdShow::AdLost();
  AdShow::AdHome();
  AdShow::AdQuit();
  // With 1 AdAlert sends its first text, with 0 its second, as the last two expected requests
  // show.
  LanguageManager::mLanguage = 1;
  AdShow::AdAlert("场景解锁成功", "Scene unlocked successfully");
  LanguageManager::mLanguage = 0;
  AdShow::AdAlert("场景解锁成功", "Scene unlocked successfully");
  Requests got;
  for (auto& r : publisher.requests()) got.emplace_back(r.method, r.argument);
  // Seven calls give eight requests, so the list cannot be matched to the calls one to one; the
  // order counts too.
  EXPECT_EQ(got, (Requests{{"ADShowNative", "101"},
                           {"TestADInterstitial", ""},
                           {"TestADShowNative", "103"},
                           {"TestADShowNative", "104"},
                           {"ADShowNative", "106"},
                           {"ADShowQuit", ""},
                           {"ADShowAlert", "场景解锁成功"},
                           {"ADShowAlert", "Scene unlocked successfully"}}));
  // AdShow holds the publisher statically, and this one is a local about to go out of scope, so a
  // pointer left bound would dangle in later tests.
  AdShow::bind(nullptr);
}

}  // namespace
}  // namespace bay::test
