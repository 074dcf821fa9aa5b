// The shipped gameplay scene in Career mode: the manager's panels and buttons, the hidden clock
// and the guidance arrows.
#include <gtest/gtest.h>

#include <filesystem>

#include "modes/career/career_manager.h"
#include "modes/career/guidance_arrows.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "state/persistent_keys.h"
#include "support/run_program.h"
#include "support/shipped_game.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

namespace fs = std::filesystem;

class CareerHud : public ShippedGame {
protected:
  // No level chosen: the bare scene, as the level templates are not ours to test here.
  CareerHud() { session.mode = GameMode::Career; }
  bool shown(const std::string& path) {
    Object* o = world.scene().findPath(path);
    return o && o->activeInHierarchy();
  }
  const Button& button(const std::string& path) { return *world.scene().findPath(path)->getComponent<Button>(); }
};

TEST_F(CareerHud, CareerRunsAloneWithoutTheClock) {
  ASSERT_TRUE(world.engine->loadScene("free"));
  world.frames(2);
  EXPECT_NE(world.scene().findComponent<CareerManager>(), nullptr);
  EXPECT_NE(world.scene().findComponent<GuidanceArrows>(), nullptr);
  EXPECT_FALSE(shown("Canvas/TopBar")) << "no time bar, time label or Park level line";
  for (const char* a : {"Right", "Left", "Ahead", "Sign"}) EXPECT_FALSE(shown(std::string("Canvas/Guide/") + a)) << a;
}

TEST_F(CareerHud, EachFlagShowsItsOwnPicture) {
  ASSERT_TRUE(world.engine->loadScene("free"));
  world.frames(1);
  GuidanceFlags& g = session.guidance;
  struct Case {
    bool* flag;
    const char* picture;
  } cases[] = {{&g.turnRight, "Right"}, {&g.turnLeft, "Left"}, {&g.straightOn, "Ahead"}, {&g.sign, "Sign"}};
  for (const Case& c : cases) {
    *c.flag = true;
    world.frames(1);
    for (const Case& other : cases)
      EXPECT_EQ(shown(std::string("Canvas/Guide/") + other.picture), other.flag == c.flag)
          << c.picture << " raised, " << other.picture << " shown?";
    *c.flag = false;
  }
  world.frames(1);
  EXPECT_FALSE(shown("Canvas/Guide/Sign"));
}

// A turn's hint ends before its junction: its arrow stays until the car has turned that way,
// has driven on, or the next hint comes up; with the setting off it goes with the hint.
TEST_F(CareerHud, ATurnArrowStaysThroughTheJunctionUntilTheTurn) {
  struct Case {
    const char* what;
    bool right;          // the hint: turn right, or left
    float turnBy;        // degrees the car then turns, positive to its right
    float driveOn;       // metres it then moves ahead
    bool nextHint;       // the straight-on hint comes up
    bool holdSetting;
    bool stillShown;
  } cases[] = {
      {"at the junction, not turned yet", true, 0, 10, false, true, true},
      {"turned the other way", true, -90, 0, false, true, true},
      {"half way round", true, 30, 0, false, true, true},
      {"turned right", true, 90, 0, false, true, false},
      {"turned left", false, -90, 0, false, true, false},
      {"drove on past the junction", true, 0, 60, false, true, false},
      {"the next hint", false, 0, 0, true, true, false},
      {"the setting off", true, 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    keys::navTurnHold.write(*world.store, c.holdSetting ? 1 : 0);
    session.guidance = {};
    ASSERT_TRUE(world.engine->loadScene("free"));
    world.frames(1);
    Object* car = world.scene().find("Car_0");
    ASSERT_NE(car, nullptr);
    car->transform().setPosition({0, 0.5f, 0});
    car->transform().setEulerAngles({0, 0, 0});
    bool& flag = c.right ? session.guidance.turnRight : session.guidance.turnLeft;
    const std::string arrow = c.right ? "Canvas/Guide/Right" : "Canvas/Guide/Left";
    flag = true;
    world.frames(1);
    ASSERT_TRUE(shown(arrow)) << c.what;
    flag = false;
    world.frames(1);
    // The car's right is -X: a turn to the right is a negative turn about +Y.
    car->transform().setEulerAngles({0, -c.turnBy, 0});
    car->transform().setPosition(Vec3(0, 0.5f, 0) + c.driveOn * car->transform().forward());
    session.guidance.straightOn = c.nextHint;
    world.frames(2);
    EXPECT_EQ(shown(arrow), c.stillShown) << c.what;
  }
}

TEST_F(CareerHud, ThePanelsButtonsReachTheCareerManager) {
  ASSERT_TRUE(world.engine->loadScene("free"));
  world.frames(1);
  session.results.redLight = true;
  world.frames(1);
  EXPECT_TRUE(shown("Canvas/CareerLossPanel"));
  EXPECT_FALSE(shown("Canvas/LossPanel")) << "Park's panel stays hidden";
  EXPECT_EQ(world.scene().findPath("Canvas/CareerLossPanel/Card/Reason")->getComponent<Text>()->text, "Red Light");
  for (const char* panel : {"CareerWinPanel", "CareerLossPanel"})
    for (const char* op : {"NextLevel", "Restart", "LevelSelect", "Menu"}) {
      Object* b = world.scene().findPath(std::string("Canvas/") + panel + "/Card/" + op);
      if (!b) continue;  // the loss panel has no next level
      const auto& targets = b->getComponent<Button>()->onClick.targets;
      ASSERT_EQ(targets.size(), 1u) << panel << "/" << op;
      EXPECT_EQ(targets[0].object, world.scene().findPath("gameManager_career")) << panel << "/" << op;
      EXPECT_EQ(targets[0].component + "." + targets[0].operation, std::string("Career_menu.") + op);
    }
  EXPECT_NE(world.scene().findPath("Canvas/CareerWinPanel/Card/NextLevel"), nullptr);
  EXPECT_EQ(world.scene().findPath("Canvas/CareerWinPanel/Card/Stars"), nullptr) << "Career earns no stars";

  // The loss panel's restart reloads the level, and the new run starts clean.
  button("Canvas/CareerLossPanel/Card/Restart").onClick.invoke(button("Canvas/CareerLossPanel/Card/Restart"));
  world.frames(2);
  EXPECT_EQ(world.scene().name(), "free");
  EXPECT_FALSE(shown("Canvas/CareerLossPanel"));
  EXPECT_FALSE(session.results.redLight);
  EXPECT_TRUE(world.scene().findComponent<CareerManager>()->checking);
}

// The real program on the shipped content with a small Career level of its own: the car is driven
// with the pedal through a right-turn hint and on into a red-light zone.
TEST(CareerProgram, DrivingThroughAHintIntoARedLight) {
  TempDir dir;
  const fs::path content = fs::path(dir.path()) / "content";
  fs::copy(shippedContent(), content, fs::copy_options::recursive);
  dir.write("content/templates/career/drive.json", R"({"object": {"name": "Level",
    "components": [{"type": "CarPosition", "carPos": [0, 0, 0], "rot": 0}], "children": [
    {"name": "finish", "position": [0, 0, 40]},
    {"name": "RedZone", "position": [0, 1, 15], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [8, 2, 3]}, {"type": "t_light_red"}]},
    {"name": "TurnRight", "position": [0, 1, 6], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [8, 2, 6]}, {"type": "yon_sag"}]}]}})");
  dir.write("drive.txt", R"(preset level_secimi.lvl_career "career/drive"
preset level_secimi.map_1 "park/map"
set Menu.career true
set Level_Career.selectedLeveL_career 0
load free
frames 2
expect scene free
expect active Canvas/TopBar no
expect active Canvas/Guide/Right no
press Canvas/Control/Gas
seconds 1
expect active Canvas/Guide/Right yes
seconds 3
expect active Canvas/Guide/Right no
expect active Canvas/CareerLossPanel yes
expect active Canvas/Control no
expect text Canvas/CareerLossPanel/Card/Reason "Red Light"
expect store career_0 absent
)");
  ProgramRun run = runProgram({BAYLINE_BINARY, "--headless", "--script", dir.file("drive.txt"), "--content",
                               content.string(), "--data-dir", dir.file("data")});
  EXPECT_EQ(run.code, 0) << run.err;
}

}  // namespace
}  // namespace bay::test
