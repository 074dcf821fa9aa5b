// The gameplay scene's assembler: which map, level and manager each mode gets.
#include <gtest/gtest.h>

#include "platform/render.h"
#include "support/shipped_game.h"

namespace bay::test {
namespace {

// Loads a small hand-written gameplay scene in each mode and checks what its assembler built from
// it. The constructor writes one template per map or level and a scene whose assembler names them,
// so a test can tell by object name what was made. A test sets the selected levels in `session`,
// calls build(), which sets the mode and loads the scene, and then asks on(), built() and
// farClip() about the scene now loaded. The session carries over between builds in a test, so
// levels set before one build still stand at the next.
class Assembly : public ShippedGame {
protected:
  Assembly() : ShippedGame({.ownScenes = true, .withStore = false}) {
    // Each template holds a single object named after it with a prefix, so "park_0" becomes
    // "built_park_0". The prefix keeps built objects apart from those the scene starts with.
    for (const char* t :
         {"map0", "map1", "park_map", "park_0", "career_0", "career_1", "cp_0", "cp_icon", "drift", "stunt"})
      world.writeTemplate(t, std::string(R"({"object": {"name": "built_)") + t + R"("}})");
    // The career, park and checkpoint managers start active and the other three inactive, so the
    // tests see managers switched off as well as on. The level lists are short on purpose for the
    // index cases: lvl_park has one entry, lvl_career two.
    world.writeScene("free", R"({"objects": [
      {"name": "Car_0", "tag": "Player"},
      {"name": "cam", "components": [{"type": "Camera"}]},
      {"name": "spawner", "active": false}, {"name": "respawn", "active": false},
      {"name": "gm_cp"}, {"name": "gm_park"}, {"name": "gm_career"},
      {"name": "gm_free", "active": false}, {"name": "gm_drift", "active": false}, {"name": "gm_stunt", "active": false},
      {"name": "assembler", "components": [{"type": "level_secimi", "car": "Car_0", "cam": "cam",
        "lvl_park": ["park_0"], "lvl_career": ["career_0", "career_1"], "lvl_checkpoint": ["cp_0"], "cp_icon": "cp_icon",
        "map_0": "map0", "map_1": "map1", "map_park": "park_map", "Drift_Map": "drift", "Stunt_Map": "stunt",
        "spawner": "spawner", "VehicleRespawn": "respawn", "gameManager_cp": "gm_cp", "gameManager_park": "gm_park",
        "gameManager_career": "gm_career", "gameManager_free": "gm_free", "gameManager_Drift": "gm_drift",
        "gameManager_Stunt": "gm_stunt"}]}]})");
  }
  // The mode has to be set before the load, because the assembler picks its map and manager from
  // it while the scene is being built.
  void build(GameMode mode) {
    session.mode = mode;
    ASSERT_TRUE(world.engine->loadScene("free"));
  }
  // A name with no object reads as off, and so does an object under an inactive parent.
  bool on(const char* name) {
    return !world.scene().findAll(name).empty() && world.scene().findAll(name)[0]->activeInHierarchy();
  }
  bool built(const char* t) { return world.scene().find(std::string("built_") + t) != nullptr; }
  float farClip() { return world.scene().find("cam")->getComponent<Camera>()->farClip; }
};

TEST_F(Assembly, EachModeBuildsItsMapAndLeavesOnlyItsManager) {
  session.levels.career = 1;  // odd: the first city map
  build(GameMode::Career);
  EXPECT_EQ(farClip(), 180.0f);
  // Index 1 picks the second entry of lvl_career.
  EXPECT_TRUE(built("career_1") && built("map0") && !built("map1"));
  EXPECT_TRUE(on("gm_career") && on("spawner"));
  EXPECT_FALSE(on("gm_park") || on("gm_cp") || on("gm_free"));

  session.levels.park = 0;
  build(GameMode::Park);
  EXPECT_EQ(farClip(), 190.0f);
  EXPECT_TRUE(built("park_map") && built("park_0"));
  EXPECT_TRUE(on("gm_park"));
  EXPECT_FALSE(on("spawner") || on("gm_cp") || on("gm_career"));

  session.levels.checkpoint = 0;  // even: the second city map
  build(GameMode::Checkpoint);
  EXPECT_EQ(farClip(), 170.0f);
  EXPECT_TRUE(built("cp_0") && built("cp_icon") && built("map1"));

  build(GameMode::Stunt);
  EXPECT_EQ(farClip(), 500.0f);
  EXPECT_TRUE(built("stunt") && on("respawn") && on("gm_stunt"));
  EXPECT_EQ(world.scene().find("Car_0")->transform().position(), Vec3(610, 0, 0));
}

// Each build of the gameplay scene is a new run: nothing the last run left decides this one, and
// the menu's choice, which the scene is built from, stays.
TEST_F(Assembly, EachBuildStartsAFreshRunAndKeepsTheChoice) {
  const SelectedLevels chosen{.park = 0, .career = 1, .checkpoint = 0};
  for (GameMode mode : {GameMode::Park, GameMode::Career, GameMode::Free, GameMode::None}) {
    session.levels = chosen;
    // The leftovers are set away from a fresh run's values, so one that the build fails to clear
    // breaks the comparison with a default-made struct below.
    session.results = {
        .crashed = true, .wrongRoad = true, .redLight = true, .inBay = true, .atFinish = true, .resultShown = true};
    session.checkpoint = {.timeLimit = 60, .gates = 5, .passed = 5, .nextGate = 5};
    session.drive = {.forward = 1,
                     .reverse = 1,
                     .handbrake = 1,
                     .brake = 1,
                     .brakePedal = true,
                     .leftArrow = true,
                     .leftReturning = true,
                     .rightArrow = true,
                     .rightReturning = true,
                     .wheelAngle = 300.0f,
                     .wheelHeld = true,
                     .gear = 3};
    session.guidance = {.sign = true, .turnRight = true, .turnLeft = true, .straightOn = true};
    build(mode);
    EXPECT_EQ(session.mode, mode);
    EXPECT_TRUE(session.levels == chosen);
    EXPECT_TRUE(session.results == RunResults{});
    EXPECT_TRUE(session.checkpoint == CheckpointCounters{});
    EXPECT_TRUE(session.drive == DriveInputs{});
    EXPECT_TRUE(session.guidance == GuidanceFlags{});
  }
}

TEST_F(Assembly, FreeDriveDrawsItsMapAndStartPoint) {
  struct Case {
    int map, start;
    Vec3 at;
    float heading;
  } cases[] = {
      {1, 3, {216, 0, 120}, 0}, {1, 1, {45, 0, 194}, 90}, {0, 2, {-105, 0, 215}, 180}, {0, 0, {141, 0, 119}, 45}};
  for (const Case& c : cases) {
    // The two queued numbers are drawn in order, the map first and then the start point: {1, 3}
    // gives map1 and the point (216, 0, 120).
    world.engine->random().queue({c.map, c.start});
    build(GameMode::Free);
    Object* car = world.scene().find("Car_0");
    EXPECT_EQ(car->transform().position(), c.at) << c.map << "/" << c.start;
    // Adding 360 before the remainder brings equal headings to one value: an angle read back as
    // -180 becomes 180.
    EXPECT_NEAR(std::fmod(car->transform().eulerAngles().y + 360.0f, 360.0f), std::fmod(c.heading + 360.0f, 360.0f),
                0.01f);
    EXPECT_TRUE(built(c.map == 0 ? "map0" : "map1"));
    EXPECT_EQ(farClip(), 200.0f);
    EXPECT_TRUE(on("gm_free") && on("spawner"));
  }
}

TEST_F(Assembly, ALevelWithoutATemplateIsLoggedAndNothingIsBuilt) {
  session.levels.park = 7;  // the list holds one level
  build(GameMode::Park);
  EXPECT_TRUE(world.logged("no Park level template for index 7 (the list has 1)"));
  // A level that can't be found leaves out the park map as well, not just the level.
  EXPECT_FALSE(built("park_map"));
  // Unlike 7, -1 stands for no choice: the camera still gets Park's far clip, but no map is built.
  session.levels.park = -1;
  build(GameMode::Park);
  EXPECT_EQ(farClip(), 190.0f);
  EXPECT_FALSE(built("park_map")) << "no level chosen: the bare scene";
}

}  // namespace
}  // namespace bay::test
