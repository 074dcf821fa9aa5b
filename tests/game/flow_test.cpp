// The first steps of the game's flow: the start screen, the mode list and the crash flag.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/automation/script_runner.h"
#include "game_registry.h"
#include "modes/shared/crash_detector.h"
#include "menu/main_menu.h"
#include "publisher/ad_show.h"
#include "language/language_manager.h"
#include "state/level_buttons.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

using Requests = std::vector<std::pair<std::string, std::string>>;

class GameFlow : public ::testing::Test {
protected:
  GameFlow() {
    startGame(world.engine->publisher());
    world.writeScene("start", R"({"objects": [{"name": "S", "components": [{"type": "StartScreen"}]}]})");
    world.writeScene("menu", R"({"objects": [{"name": "Menu", "components": [{"type": "Menu", "loading": "loading"}]},
                                              {"name": "loading", "active": false, "components": [{"type": "LoadingView"}]}]})");
    world.writeScene("level_park", R"({"objects": []})");
    world.writeScene("free",
                     R"({"objects": [{"name": "Car_0", "tag": "Player", "components": [{"type": "CollisionDetect"}]},
                                              {"name": "Cone", "tag": "engel"}, {"name": "Bus", "tag": "TrafficCar"},
                                              {"name": "Kerb", "tag": "Untagged"}]})");
  }
  ~GameFlow() override { AdShow::bind(nullptr); }
  Requests requests() const {
    Requests out;
    for (auto& r : world.engine->publisher().requests()) out.emplace_back(r.method, r.argument);
    return out;
  }
  TestWorld world{[](Registry& r) { registerGame(r); }, true};
};

TEST_F(GameFlow, StartScreenWaitsInRealTimeThenLoadsTheMenu) {
  ASSERT_TRUE(world.engine->loadScene("start"));
  world.engine->time().setTimeScale(0.0f);  // the start screen does not care
  world.frames(89);                         // 1.48 s
  EXPECT_EQ(world.scene().name(), "start");
  EXPECT_EQ(requests(), (Requests{{"ADShowNative", "102"}}));
  world.frames(2);
  EXPECT_EQ(world.scene().name(), "menu");
  EXPECT_EQ(requests(), (Requests{{"ADShowNative", "102"}, {"ADShowNative", "144"}}));
}

TEST_F(GameFlow, MenuStartClearsTheModeAndParkingGoesToTheLevelList) {
  MainMenu::free = MainMenu::Stunt = true;
  ParkLevelButton::selectedLeveL_park = 6;
  ASSERT_TRUE(world.engine->loadScene("menu"));
  world.frames(1);
  EXPECT_FALSE(MainMenu::free || MainMenu::Stunt);
  EXPECT_EQ(ParkLevelButton::selectedLeveL_park, -1);
  world.scene().find("Menu")->getComponent<MainMenu>()->Parking();
  EXPECT_TRUE(MainMenu::Park);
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
  EXPECT_EQ(requests(), (Requests{{"ADShowNative", "102"}, {"ADShowNative", "144"}}));
}

TEST_F(GameFlow, CrashFlagFollowsTheOtherObjectsTagExceptInFreeDrive) {
  struct Case {
    const char* other;
    bool freeDrive;
    bool crashed;
  } cases[] = {{"Cone", false, true}, {"Bus", false, true}, {"Kerb", false, false}, {"Bus", true, false}};
  for (const Case& c : cases) {
    MainMenu::clearModeFlags();
    MainMenu::free = c.freeDrive;
    CrashDetector::gameOver = true;  // left over from an earlier level
    ASSERT_TRUE(world.engine->loadScene("free"));
    world.frames(1);
    EXPECT_FALSE(CrashDetector::gameOver) << "cleared when the car starts";
    world.physics.queueCollisionEnter(*world.scene().find("Car_0"), *world.scene().find(c.other));
    world.frames(2);
    EXPECT_EQ(CrashDetector::gameOver, c.crashed) << c.other << (c.freeDrive ? " in free drive" : "");
  }
  MainMenu::clearModeFlags();
}

TEST_F(GameFlow, ScenariosSeeTheRequestsAndSetTheServicesAnswers) {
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
  EXPECT_EQ(out.str(), "request onReady \"\"\nrequest onChannelInfo \"\"\nrequest ADShowQuit \"\"\n");
  EXPECT_EQ(runner.run("expect request ADShowNative 105\n", "more.scn"), ScriptRunner::Failed);
  EXPECT_EQ(err.str(), "more.scn:1: expect request ADShowNative 105: no request since the last expect request\n");
}

TEST(AdShowEvents, MethodsAndArgumentsAsTheServiceExpectsThem) {
  Log log;
  log.setEchoToStderr(false);
  PublisherStandIn publisher(log);
  AdShow::bind(&publisher);
  AdShow::AdPause();
  AdShow::AdWin();
  AdShow::AdLost();
  AdShow::AdHome();
  AdShow::AdQuit();
  LanguageManager::mLanguage = 1;
  AdShow::AdAlert("场景解锁成功", "Scene unlocked successfully");
  LanguageManager::mLanguage = 0;
  AdShow::AdAlert("场景解锁成功", "Scene unlocked successfully");
  Requests got;
  for (auto& r : publisher.requests()) got.emplace_back(r.method, r.argument);
  EXPECT_EQ(got, (Requests{{"ADShowNative", "101"},
                           {"TestADInterstitial", ""},
                           {"TestADShowNative", "103"},
                           {"TestADShowNative", "104"},
                           {"ADShowNative", "106"},
                           {"ADShowQuit", ""},
                           {"ADShowAlert", "场景解锁成功"},
                           {"ADShowAlert", "Scene unlocked successfully"}}));
  AdShow::bind(nullptr);
}

}  // namespace
}  // namespace bay::test
