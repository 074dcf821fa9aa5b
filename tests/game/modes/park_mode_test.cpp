// Park mode: the bay, the stars by time left, the crash and the clock.
#include <gtest/gtest.h>

#include "controls/vehicle_input.h"
#include "language/language_manager.h"
#include "modes/park/park_manager.h"
#include "platform/rigidbody.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "support/shipped_game.h"

namespace bay::test {
namespace {

// The lot, and a level on it: the bay, an obstacle and the pin with the time limit.
constexpr const char* kParkLot = R"({"object": {"name": "Ground", "position": [0, -0.5, 0],
  "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]}})";
// The bay is 20 m straight ahead of the car's start and the cone 30 m to the side, so a test that
// moves the car to the bay stays clear of it. The pin's timer of 30 is the level's time limit.
constexpr const char* kParkLevel = R"({"object": {"name": "Level", "children": [
  {"name": "finish", "position": [0, 0, 20]},
  {"name": "Cone", "tag": "engel", "position": [30, 0.5, 0], "components": [{"type": "BoxCollider", "size": [0.4, 1, 0.4]}]},
  {"name": "Pin", "position": [50, 1, 50], "components": [{"type": "DestroyPin", "timer": 30}]}]}})";

// The gameplay scene cut down to Park: the car, the manager and its panels, and the assembler,
// which starts each run and builds the level (index 6 here).
constexpr const char* kParkScene = R"({"objects": [
  {"name": "Car_0", "tag": "Player", "position": [0, 0.75, 0],
   "components": [{"type": "Rigidbody", "mass": 1200}, {"type": "BoxCollider", "size": [1.8, 1.4, 4.1]}, {"type": "CollisionDetect"}]},
  {"name": "Control"},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "timeBar", "components": [{"type": "Image", "fillMethod": "horizontal"}]},
    {"name": "reason", "components": [{"type": "Text"}]}]},
  {"name": "Levelfinish", "active": false},
  {"name": "Gameover", "active": false},
  {"name": "star1", "active": false}, {"name": "star2", "active": false}, {"name": "star3", "active": false},
  {"name": "gameManager_park", "components": [{"type": "GameManager", "car": "Car_0", "Gameover": "Gameover",
    "Levelfinish": "Levelfinish", "Control": "Control", "stars": ["star1", "star2", "star3"],
    "time": "UI/timeBar", "reason": "UI/reason"}]},
  {"name": "Assembler", "components": [{"type": "level_secimi", "map_park": "park/lot", "lvl_park": [
    "park/level", "park/level", "park/level", "park/level", "park/level", "park/level", "park/level"]}]}]})";

// Builds its own small scene instead of loading the shipped one. Templates, scene, mode and level
// number must all be in place before the load, which builds the run from them. Level index 6 is
// the last of the seven in the list, and its stars are saved under "p_6".
class ParkMode : public ShippedGame {
protected:
  ParkMode() : ShippedGame({.ownScenes = true}) {
    world.writeTemplate("park/lot", kParkLot);
    world.writeTemplate("park/level", kParkLevel);
    world.writeScene("free", kParkScene);
    session.mode = GameMode::Park;
    session.levels.park = 6;
    // The language is static and outlives a test, so it is set here; 0 gives the English texts the
    // tests compare with.
    LanguageManager::mLanguage = 0;
    EXPECT_TRUE(world.engine->loadScene("free"));
    world.frames(30);  // the car settles on the ground
    gm = world.scene().find("gameManager_park")->getComponent<ParkManager>();
    car = world.scene().find("Car_0");
  }

  // Puts the car on the bay at rest, with `left` seconds on the clock, and runs one frame in
  // which no time passes.
  void parkWith(float left) {
    // The zero-length frame leaves the clock exactly at `left`, which the cases at 20.0 and 6.0
    // depend on. The car stands 0.3 m off the centre on both axes, so the bay has to allow some
    // error.
    gm->timer2 = left;
    car->transform().setPosition(world.scene().find("finish")->transform().position() + Vec3(0.3f, 0.7f, -0.3f));
    world.engine->frame(0.0f);
  }
  ParkManager* gm = nullptr;
  Object* car = nullptr;
};

TEST_F(ParkMode, StartsWithThePinsLimitAndAFullBar) {
  EXPECT_FLOAT_EQ(gm->timer, 30.0f);
  EXPECT_TRUE(gm->checking);
  EXPECT_NE(gm->finish, nullptr);
  // The bar shows the share of time left: after 0.5 s of 30 it stands at about 0.983.
  EXPECT_NEAR(float(gm->time->fillAmount), 1.0f - 0.5f / 30.0f, 1e-4) << "30 frames of 1/60 s drained";
}

// More than 20 s left earns three stars, more than 6 s two, and less one; a time exactly on a
// limit gets the lower count. The cases run from three stars down to one, so the saved value must
// follow the latest win and not the best.
TEST_F(ParkMode, StarsFollowTheTimeLeftAtTheWin) {
  struct Case {
    float left;
    int stars;
  } cases[] = {{20.01f, 3}, {20.0f, 2}, {6.01f, 2}, {6.0f, 1}, {0.5f, 1}};
  for (const Case& c : cases) {
    gm->Restart();
    world.frames(30);
    // Restart loads the scene again, so both pointers are fetched anew before they are used.
    gm = world.scene().find("gameManager_park")->getComponent<ParkManager>();
    car = world.scene().find("Car_0");
    // The throttle is held down going into the win, so the zero checked below shows that the
    // result released it.
    VehicleInput::gaz = 1;
    parkWith(c.left);
    EXPECT_EQ(world.store->getInt("p_6"), c.stars) << c.left << " s left";
    EXPECT_FALSE(gm->checking);
    EXPECT_TRUE(world.scene().find("Levelfinish"));
    EXPECT_TRUE(world.scene().find("star" + std::to_string(c.stars)));
    EXPECT_FALSE(world.scene().find("Control")) << "the controls go at a result";
    EXPECT_EQ(VehicleInput::gaz, 0);
  }
  EXPECT_TRUE(world.logged("finished time 0.5"));
}

TEST_F(ParkMode, RollingThroughTheBayDoesNotWin) {
  // 25 s left would earn three stars, so the speed alone is what holds back the win. Being in the
  // bay is recorded even so.
  gm->timer2 = 25.0f;
  car->getComponent<Rigidbody>()->setVelocity(Vec3(0, 0, 0.1f));
  car->transform().setPosition(Vec3(0, 0.7f, 20));
  world.engine->frame(0.0f);
  EXPECT_TRUE(gm->checking) << "speed 0.1 m/s is not at rest";
  EXPECT_TRUE(session.results.inBay);
  car->transform().setPosition(Vec3(0.8f, 0.7f, 20));
  // At rest now, so the distance alone decides that the car is outside.
  car->getComponent<Rigidbody>()->setVelocity(Vec3(0));
  world.engine->frame(0.0f);
  EXPECT_FALSE(session.results.inBay) << "0.8 m off the bay centre is outside";
}

TEST_F(ParkMode, ACrashLosesAndSoDoesTheClock) {
  // The collision is queued by hand and handed over in the frames that follow, so the car need not
  // be driven into the cone.
  world.physics.queueCollisionEnter(*car, *world.scene().find("Cone"));
  world.frames(2);
  EXPECT_FALSE(gm->checking);
  EXPECT_TRUE(world.scene().find("Gameover"));
  EXPECT_EQ(gm->reason->text, "Crashed");

  // Set before the restart so that the second loss, by the clock, shows its reason in the other
  // language.
  LanguageManager::mLanguage = 1;
  gm->Restart();
  world.frames(1);
  gm = world.scene().find("gameManager_park")->getComponent<ParkManager>();
  // 30 s at 60 frames a second is 1800 frames; two more allow for rounding in the clock.
  world.frames(30 * 60 + 2);
  EXPECT_EQ(gm->reason->text, "时间到了");
  auto r = world.requests();
  // Two losses, one request each, counted over the whole test.
  EXPECT_EQ(std::count(r.begin(), r.end(), "TestADShowNative 104"), 2);
  // Put back because the static value would otherwise carry over into later tests.
  LanguageManager::mLanguage = 0;
}

// The crash flag and a parked car meet in the same frame. The win takes it: the stars are saved,
// and neither the lose panel nor its request follows.
TEST_F(ParkMode, AWinInAFrameIsNotAlsoALoss) {
  session.results.crashed = true;
  parkWith(25.0f);
  EXPECT_EQ(world.store->getInt("p_6"), 3);
  EXPECT_FALSE(world.scene().find("Gameover"));
  auto r = world.requests();
  EXPECT_EQ(std::count(r.begin(), r.end(), "TestADShowNative 104"), 0);
}

TEST_F(ParkMode, NavigationReportsThenLoads) {
  world.writeScene("menu", R"({"objects": []})");
  world.writeScene("level_park", R"({"objects": []})");
  // Index 39 is the last level, so NextLevel opens the menu and leaves the number as it was.
  session.levels.park = 39;
  gm->NextLevel();
  world.frames(1);
  EXPECT_EQ(world.scene().name(), "menu");
  EXPECT_EQ(session.levels.park, 39);
  EXPECT_TRUE(world.requests().empty()) << "next level after the last reports nothing";
}

TEST_F(ParkMode, NextLevelPastTheListGoesToTheMenuWithoutCounting) {
  world.writeScene("menu", R"({"objects": []})");
  // The largest int: adding one would overflow, so the end of the list has to be recognised before
  // the number is raised.
  session.levels.park = 2147483647;  // set from outside the list: no level follows it
  gm->NextLevel();
  world.frames(1);
  EXPECT_EQ(world.scene().name(), "menu");
  EXPECT_EQ(session.levels.park, 2147483647);
}

}  // namespace
}  // namespace bay::test
