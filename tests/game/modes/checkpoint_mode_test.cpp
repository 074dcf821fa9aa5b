// Checkpoint mode: gates passed in order, the time bar, the pickups and the one result a run has.
#include <gtest/gtest.h>

#include <algorithm>

#include "modes/checkpoint/checkpoint_manager.h"
#include "modes/checkpoint/time_pickup.h"
#include "platform/random.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "support/shipped_game.h"

namespace bay::test {
namespace {

// Two levels on a flat ground: five gates 30 m apart (60 s), and one gate (20 s) with a pickup.
constexpr const char* kFiveGates = R"({"object": {"name": "CpLevel", "components": [
  {"type": "Checkpoint", "levelTime": 60, "carPos": "CpLevel/Start",
   "pt": ["CpLevel/G1", "CpLevel/G2", "CpLevel/G3", "CpLevel/G4", "CpLevel/G5"]}],
  "children": [
   {"name": "Start", "position": [0, 0.75, -20], "rotation": [0, 90, 0]},
   {"name": "G1", "position": [0, 0, 0]}, {"name": "G2", "position": [30, 0, 0]}, {"name": "G3", "position": [60, 0, 0]},
   {"name": "G4", "position": [90, 0, 0]}, {"name": "G5", "position": [120, 0, 0]}]}})";
// The pickup is authored at z 200, away from its four places at z 40, so finding it at one of them
// shows that it was moved there. The gate lies at z 80, clear of those places, so taking pickups
// does not pass it.
constexpr const char* kPickupLevel = R"({"object": {"name": "CpLevel", "components": [
  {"type": "Checkpoint", "levelTime": 20, "carPos": "CpLevel/Start", "pt": ["CpLevel/G1"]}],
  "children": [
   {"name": "Start", "position": [0, 0.75, -20]}, {"name": "G1", "position": [0, 0, 80]},
   {"name": "Pickup", "position": [0, 0, 200], "components": [
     {"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3], "center": [0, 1.5, 0]},
     {"type": "AddTime", "pos": ["CpLevel/P0", "CpLevel/P1", "CpLevel/P2", "CpLevel/P3"]}]},
   {"name": "P0", "position": [-40, 0, 40]}, {"name": "P1", "position": [-20, 0, 40]},
   {"name": "P2", "position": [20, 0, 40]}, {"name": "P3", "position": [40, 0, 40]}]}})";

// There is a single marker, moved from gate to gate, rather than one object per gate. The two map
// entries name the same template, so the assembler's random map draw does not change the scene.
// The empty manager objects fill the assembler's other slots.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
  {"name": "Car_0", "tag": "Player", "position": [0, 0.75, -20],
   "components": [{"type": "Rigidbody", "mass": 1200}, {"type": "BoxCollider", "size": [1.8, 1.4, 4.1]}]},
  {"name": "Marker", "tag": "cp", "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [6, 4, 6], "center": [0, 2, 0]}, {"type": "point"}]},
  {"name": "Control"},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "timeBar", "components": [{"type": "Image", "fillMethod": "horizontal"}]},
    {"name": "collected", "components": [{"type": "Text"}]}]},
  {"name": "Finished", "active": false},
  {"name": "TimeUp", "active": false},
  {"name": "gameManager_cp", "components": [{"type": "checkpoint_menu", "timeUp": "TimeUp", "finished": "Finished",
    "time": "UI/timeBar", "collected": "UI/collected"}]},
  {"name": "gameManager_park"}, {"name": "gameManager_career"}, {"name": "gameManager_free"},
  {"name": "gameManager_Drift"}, {"name": "gameManager_Stunt"}, {"name": "spawner", "active": false},
  {"name": "Assembler", "components": [{"type": "level_secimi", "car": "Car_0",
    "lvl_checkpoint": ["cp/five", "cp/pickup"], "map_0": "cp/map", "map_1": "cp/map",
    "gameManager_park": "gameManager_park", "gameManager_career": "gameManager_career",
    "gameManager_free": "gameManager_free", "gameManager_Drift": "gameManager_Drift",
    "gameManager_Stunt": "gameManager_Stunt", "spawner": "spawner"}]}]})";

// Holds pointers into the loaded scene, which refresh() renews after every load. Passing a gate is
// done by setting the car down inside the marker and taking it away again, with no driving
// involved.
class CheckpointMode : public ShippedGame {
protected:
  CheckpointMode() : ShippedGame({.ownScenes = true}) {
    world.writeTemplate("cp/five", kFiveGates);
    world.writeTemplate("cp/pickup", kPickupLevel);
    world.writeTemplate("cp/map", R"({"object": {"name": "Map"}})");
    world.writeScene("free", kScene);
    world.writeScene("menu", R"({"objects": []})");
    session.mode = GameMode::Checkpoint;
  }
  void load(int level) {
    // The index goes into the session before the load, because the assembler picks the level while
    // the scene is being built.
    session.levels.checkpoint = level;
    ASSERT_TRUE(world.engine->loadScene("free"));
    world.frames(2);
    refresh();
  }
  void refresh() {
    // This needs the gameplay scene to be loaded: the manager is used without a null check, so do
    // not call it once the menu has opened.
    manager = world.scene().find("gameManager_cp")->getComponent<CheckpointManager>();
    car = world.scene().find("Car_0");
    marker = world.scene().find("Marker");
  }
  // Drives the car into the marker where it stands now and lets it sit there, then away.
  void passMarker(int framesInside = 3) {
    // The marker's position is read at the moment of the call, so repeated calls follow it from
    // gate to gate.
    car->transform().setPosition(marker->transform().position() + Vec3(0, 0.75f, 0));
    world.frames(framesInside);
    leave();
  }
  void leave() {
    // The spot is 150 m from the nearest gate line and still on the ground, which reaches to z
    // -200. Moving away ends the contact, so the next placement counts as a new entry.
    car->transform().setPosition({0, 0.75f, -150});
    world.frames(2);
  }
  int lostReports() const {
    auto r = world.requests();
    return int(std::count(r.begin(), r.end(), "TestADShowNative 104"));
  }
  CheckpointManager* manager = nullptr;
  Object* car = nullptr;
  Object* marker = nullptr;
};

TEST_F(CheckpointMode, FiveGatesAreWonOnTheFifthPassWithTheCountShown) {
  // The loads are made in this order so that the same scene is seen first without a level and then
  // with one.
  load(4);  // no template at that index in this two-entry list: nothing is built
  EXPECT_FALSE(world.scene().find("CpLevel"));
  load(0);
  ASSERT_TRUE(world.scene().find("CpLevel"));
  EXPECT_EQ(session.checkpoint.gates, 5);
  EXPECT_FLOAT_EQ(manager->timer, 60.0f);
  EXPECT_FLOAT_EQ(car->transform().position().x, 0.0f) << "placed at the level's start";
  EXPECT_FLOAT_EQ(car->transform().position().z, -20.0f);
  // The scene's own car already stands at the level's start point, so the 90 degree heading is
  // what shows that Start was applied.
  EXPECT_NEAR(car->transform().eulerAngles().y, 90.0f, 1e-3);
  const float gateX[] = {0, 30, 60, 90, 120};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(marker->transform().position().x, gateX[i]) << "gate " << i;
    // The object exists from the start but is inactive, and find() passes over inactive objects,
    // so a result here means that the panel has been switched on.
    EXPECT_FALSE(world.scene().find("Finished")) << "not won before the last gate";
    passMarker();
    EXPECT_EQ(session.checkpoint.passed, i + 1);
  }
  EXPECT_TRUE(world.scene().find("Finished"));
  EXPECT_EQ(manager->collected->text, "Collected 5");
  EXPECT_EQ(world.store->getInt("cp_0"), 1);
  EXPECT_FALSE(world.scene().find("Control")) << "the controls go at a result";
  EXPECT_FLOAT_EQ(marker->transform().position().x, 0.0f) << "the marker goes back to the first gate";
}

TEST_F(CheckpointMode, StayingInsideCountsOneGateAndTheMovedMarkerTheNext) {
  load(0);
  car->transform().setPosition(marker->transform().position() + Vec3(0, 0.75f, 0));
  // Two seconds inside the first gate's place give one count, because the marker moves off on the
  // first contact and leaves the car behind.
  world.frames(120);
  EXPECT_EQ(session.checkpoint.passed, 1);
  // The marker moved 30 m on; entering it there counts the second gate.
  passMarker();
  EXPECT_EQ(session.checkpoint.passed, 2);
}

TEST_F(CheckpointMode, APickupFillsTheBarAndMovesByTheStartPlaceRule) {
  // The draws are used in the order queued, so both must be waiting before the load. If the
  // assembler drew more or fewer numbers, the pickup would get the wrong start place.
  world.engine->random().queue({0, 2});  // the assembler's map draw, then the pickup's start place
  load(1);
  Object* pickup = world.scene().find("CpLevel/Pickup");
  ASSERT_TRUE(pickup);
  EXPECT_FLOAT_EQ(pickup->transform().position().x, 20.0f) << "place 2";
  Image* bar = world.scene().find("UI/timeBar")->getComponent<Image>();
  bar->fillAmount = 0.1f;
  // Draws compared with the start place 2: 2 goes to 3 - 2 = 1, 3 to 3, 2 again to 1, 0 to 0.
  const struct {
    int draw;
    float x;
  } cases[] = {{2, -20.0f}, {3, 40.0f}, {2, -20.0f}, {0, -40.0f}};
  // The start place stays 2 for the whole run and is not replaced by the latest place. That is why
  // the third case, drawn after the pickup has been to place 3, again gives 1 and x -20.
  for (const auto& c : cases) {
    // Queued before the car touches the pickup, since the draw is made on contact.
    world.engine->random().queue({c.draw});
    car->transform().setPosition(pickup->transform().position() + Vec3(0, 0.75f, 0));
    world.frames(3);
    // The bar goes on draining after the refill. Three frames are 0.05 s of a 20 s limit, a loss
    // of 0.0025, which the tolerance of 0.01 covers.
    EXPECT_NEAR(float(bar->fillAmount), 1.0f, 0.01f) << "draw " << c.draw;
    EXPECT_FLOAT_EQ(pickup->transform().position().x, c.x) << "draw " << c.draw;
    leave();
    // Lowered again so that the next refill can be seen.
    bar->fillAmount = 0.1f;
  }
  EXPECT_TRUE(world.logged("girdi "));
  EXPECT_TRUE(world.logged("çıktııııı "));
}

TEST_F(CheckpointMode, TimeUpLosesOnceAndStopsTheWinTest) {
  load(1);  // 20 s
  // 20 s at 60 frames a second is 1200 frames, with 5 more to be past the limit.
  world.frames(20 * 60 + 5);
  EXPECT_TRUE(world.scene().find("TimeUp"));
  EXPECT_EQ(lostReports(), 1);
  EXPECT_FALSE(manager->checking);
  passMarker();  // the only gate, after the loss
  EXPECT_FALSE(world.scene().find("Finished"));
  EXPECT_EQ(world.store->getInt("cp_1"), 0);
  world.frames(60);
  // Another second after the loss, with the bar still empty, must not report it again.
  EXPECT_EQ(lostReports(), 1);
}

// Here the loss comes first, the opposite of Career, where a win beats a crash in the same frame.
// Keep the order of the two tests in mind when changing either manager.
TEST_F(CheckpointMode, ALossAndAWinInOneFrameEndAsTheLoss) {
  load(1);
  Image* bar = world.scene().find("UI/timeBar")->getComponent<Image>();
  bar->fillAmount = 0.0f;
  session.checkpoint.passed = session.checkpoint.gates;  // the last gate in the same frame
  // A frame of zero length lets the manager judge the values just set without any time passing.
  world.engine->frame(0.0f);
  EXPECT_TRUE(world.scene().find("TimeUp"));
  EXPECT_FALSE(world.scene().find("Finished"));
  EXPECT_EQ(world.store->getInt("cp_1"), 0);
}

// No gate passed is never all of them: a level that lists none, or an index with no level at
// all, is logged and never won, and stores nothing.
TEST_F(CheckpointMode, ALevelWithNoGatesIsLoggedAndNeverWon) {
  // Replaces the level at index 1 with one that has an empty gate list. Passed and required gates
  // are then both 0, and a bare comparison of the two would count as a win on the first frame.
  world.writeTemplate("cp/pickup", R"({"object": {"name": "CpLevel", "components": [
    {"type": "Checkpoint", "levelTime": 20, "carPos": "CpLevel/Start", "pt": []}],
    "children": [{"name": "Start", "position": [0, 0.75, -20]}]}})");
  struct Case {
    int level;
    const char* logged;
  } cases[] = {{1, "Checkpoint CpLevel: the level lists no gates"},
               {4, "level_secimi: no Checkpoint level template for index 4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level index " + std::to_string(c.level));
    // The session outlives the load, so the counts are cleared to keep one case from feeding the
    // next.
    session.checkpoint = {};
    load(c.level);
    world.frames(60);
    EXPECT_TRUE(world.logged(c.logged));
    EXPECT_FALSE(world.scene().find("Finished"));
    // Tests for the key itself, as reading a missing number gives 0 and would not tell it from a
    // stored zero.
    EXPECT_FALSE(world.store->hasKey("cp_" + std::to_string(c.level)));
    auto r = world.requests();
    EXPECT_EQ(std::count(r.begin(), r.end(), "TestADShowNative 103"), 0) << "no win reported";
  }
}

TEST_F(CheckpointMode, NextLevelReadsTheNewLimitAndLeavesAfterTheLast) {
  load(0);
  manager->NextLevel();
  world.frames(2);
  // NextLevel has loaded the scene anew, so the old manager pointer must not be used for the
  // checks below.
  refresh();
  EXPECT_EQ(session.levels.checkpoint, 1);
  EXPECT_FLOAT_EQ(manager->timer, 20.0f) << "the limit of the level just built";
  EXPECT_NEAR(float(manager->time->fillAmount), 1.0f, 0.01f) << "a full bar again";
  // The way home depends on index 39, not on the length of this scene's list, which has only two
  // entries.
  session.levels.checkpoint = 39;
  manager->NextLevel();
  world.frames(1);
  EXPECT_EQ(world.scene().name(), "menu");
  EXPECT_EQ(session.levels.checkpoint, 39);
}

}  // namespace
}  // namespace bay::test
