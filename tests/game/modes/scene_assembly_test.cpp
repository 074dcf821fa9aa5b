// The gameplay scene's assembler: which map, level and manager each mode gets.
#include <gtest/gtest.h>

#include "game_registry.h"
#include "menu/main_menu.h"
#include "platform/render.h"
#include "state/level_buttons.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

class Assembly : public ::testing::Test {
protected:
  Assembly() {
    for (const char* t :
         {"map0", "map1", "park_map", "park_0", "career_0", "career_1", "cp_0", "cp_icon", "drift", "stunt"})
      world.writeTemplate(t, std::string(R"({"object": {"name": "built_)") + t + R"("}})");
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
  ~Assembly() override { MainMenu::clearModeFlags(); }
  void build(bool& flag) {
    MainMenu::clearModeFlags();
    flag = true;
    ASSERT_TRUE(world.engine->loadScene("free"));
  }
  bool on(const char* name) {
    return !world.scene().findAll(name).empty() && world.scene().findAll(name)[0]->activeInHierarchy();
  }
  bool built(const char* t) { return world.scene().find(std::string("built_") + t) != nullptr; }
  float farClip() { return world.scene().find("cam")->getComponent<Camera>()->farClip; }
  TestWorld world{[](Registry& r) { registerGame(r); }};
};

TEST_F(Assembly, EachModeBuildsItsMapAndLeavesOnlyItsManager) {
  CareerLevelButton::selectedLeveL_career = 1;  // odd: the first city map
  build(MainMenu::career);
  EXPECT_EQ(farClip(), 180.0f);
  EXPECT_TRUE(built("career_1") && built("map0") && !built("map1"));
  EXPECT_TRUE(on("gm_career") && on("spawner"));
  EXPECT_FALSE(on("gm_park") || on("gm_cp") || on("gm_free"));

  ParkLevelButton::selectedLeveL_park = 0;
  build(MainMenu::Park);
  EXPECT_EQ(farClip(), 190.0f);
  EXPECT_TRUE(built("park_map") && built("park_0"));
  EXPECT_TRUE(on("gm_park"));
  EXPECT_FALSE(on("spawner") || on("gm_cp") || on("gm_career"));

  CheckpointLevelButton::selectedLeveL_cp = 0;  // even: the second city map
  build(MainMenu::checkpoint);
  EXPECT_EQ(farClip(), 170.0f);
  EXPECT_TRUE(built("cp_0") && built("cp_icon") && built("map1"));

  build(MainMenu::Stunt);
  EXPECT_EQ(farClip(), 500.0f);
  EXPECT_TRUE(built("stunt") && on("respawn") && on("gm_stunt"));
  EXPECT_EQ(world.scene().find("Car_0")->transform().position(), Vec3(610, 0, 0));
}

TEST_F(Assembly, FreeDriveDrawsItsMapAndStartPoint) {
  struct Case {
    int map, start;
    Vec3 at;
    float heading;
  } cases[] = {
      {1, 3, {216, 0, 120}, 0}, {1, 1, {45, 0, 194}, 90}, {0, 2, {-105, 0, 215}, 180}, {0, 0, {141, 0, 119}, 45}};
  for (const Case& c : cases) {
    world.engine->random().queue({c.map, c.start});
    build(MainMenu::free);
    Object* car = world.scene().find("Car_0");
    EXPECT_EQ(car->transform().position(), c.at) << c.map << "/" << c.start;
    EXPECT_NEAR(std::fmod(car->transform().eulerAngles().y + 360.0f, 360.0f), std::fmod(c.heading + 360.0f, 360.0f),
                0.01f);
    EXPECT_TRUE(built(c.map == 0 ? "map0" : "map1"));
    EXPECT_EQ(farClip(), 200.0f);
    EXPECT_TRUE(on("gm_free") && on("spawner"));
  }
}

TEST_F(Assembly, ALevelWithoutATemplateIsLoggedAndNothingIsBuilt) {
  ParkLevelButton::selectedLeveL_park = 7;  // the list holds one level
  build(MainMenu::Park);
  EXPECT_TRUE(world.logged("no Park level template for index 7 (the list has 1)"));
  EXPECT_FALSE(built("park_map"));
  ParkLevelButton::selectedLeveL_park = -1;
  build(MainMenu::Park);
  EXPECT_EQ(farClip(), 190.0f);
  EXPECT_FALSE(built("park_map")) << "no level chosen: the bare scene";
}

}  // namespace
}  // namespace bay::test
