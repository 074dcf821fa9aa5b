// Career mode on real physics: the win at the finish, the three losses and their texts, the
// direction triggers and their arrows, the flags across runs, and the level list after a win.
#include <gtest/gtest.h>

#include "controls/vehicle_input.h"
#include "language/language_manager.h"
#include "modes/career/career_manager.h"
#include "modes/park/park_manager.h"
#include "platform/rigidbody.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "state/persistent_keys.h"
#include "support/shipped_content.h"
#include "support/shipped_game.h"

namespace bay::test {
namespace {

// A Career level: the finish ahead of the start, a red-light zone, a wrong-road area with an
// obstacle at its edge, a traffic car, and two direction triggers that overlap.
constexpr const char* kLevel = R"({"object": {"name": "Level", "components": [
    {"type": "CarPosition", "carPos": [0, 0.75, 0], "rot": 0}], "children": [
  {"name": "finish", "position": [0, 0, 30]},
  {"name": "RedZone", "position": [20, 1, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]}, {"type": "t_light_red"}]},
  {"name": "WrongRoad", "tag": "fail", "position": [-20, 1, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [8, 2, 8]}]},
  {"name": "Kerb", "tag": "engel", "position": [-20, 0.5, 3], "components": [
    {"type": "BoxCollider", "size": [4, 1, 1]}]},
  {"name": "Taxi", "tag": "TrafficCar", "position": [40, 0.75, 0], "components": [
    {"type": "BoxCollider", "size": [2, 1.5, 4]}]},
  {"name": "TurnRight", "position": [0, 1, -20], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [6, 2, 6]}, {"type": "yon_sag"}]},
  {"name": "GoAhead", "position": [3, 1, -20], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [6, 2, 6]}, {"type": "yon_ileri"}]},
  {"name": "Sign", "position": [0, 1, -50], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [6, 2, 6]}, {"type": "yon_sign"}]}]}})";

// A level with nothing but a finish: no red-light zone, no wrong road.
constexpr const char* kBareLevel = R"({"object": {"name": "Level", "components": [
    {"type": "CarPosition", "carPos": [0, 0.75, 0], "rot": 0}], "children": [
  {"name": "finish", "position": [0, 0, 30]}]}})";

// The ground's top face lies at y 0, being a box 1 m high centred at y -0.5. The car's collider is
// 1.4 m high, so a car put at y 0.75 starts with its underside 0.05 m above the ground and drops
// that little before it rests.
constexpr const char* kGround = R"({"object": {"name": "Ground", "position": [0, -0.5, 0], "components": [
    {"type": "BoxCollider", "size": [300, 1, 300]}]}})";

// The red-light zone stands at the same place as in the Career level, so one position serves to
// show that the two modes treat it differently.
constexpr const char* kParkLevel = R"({"object": {"name": "ParkLevel", "components": [
    {"type": "CarPosition", "carPos": [0, 0.75, 0], "rot": 0}], "children": [
  {"name": "finish", "position": [0, 0, 30]},
  {"name": "RedZone", "position": [20, 1, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]}, {"type": "t_light_red"}]}]}})";

// The gameplay scene as the game has it, cut down: the car, both levelled managers, their panels,
// the guidance arrows and the assembler. Career index 1 is the bare level, every other the full.
std::string gameplayScene() {
  // Builds the JSON list of 40 template names, indices 0 to 39. The separator goes before every
  // entry but the first, since JSON allows no trailing comma. Index 39 has to be the last, because
  // the next-level test goes home from there.
  std::string career;
  for (int i = 0; i < 40; ++i) career += std::string(i ? ", " : "") + (i == 1 ? "\"career/bare\"" : "\"career/level\"");
  return R"({"objects": [
  {"name": "Car_0", "tag": "Player", "components": [{"type": "Rigidbody", "mass": 1200},
    {"type": "BoxCollider", "size": [1.8, 1.4, 4.1], "friction": 0.2}, {"type": "CollisionDetect"},
    {"type": "mission_failed"}]},
  {"name": "Control"},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "TopBar"},
    {"name": "Guide", "children": [{"name": "Right", "active": false}, {"name": "Left", "active": false},
                                   {"name": "Ahead", "active": false}, {"name": "Sign", "active": false}]},
    {"name": "ParkWin", "active": false}, {"name": "ParkLoss", "active": false, "children": [
      {"name": "Reason", "components": [{"type": "Text"}]}]},
    {"name": "TimeBar", "components": [{"type": "Image", "fillMethod": "horizontal"}]},
    {"name": "CareerWin", "active": false}, {"name": "CareerLoss", "active": false, "children": [
      {"name": "Reason", "components": [{"type": "Text"}]}]}]},
  {"name": "gameManager_park", "components": [{"type": "GameManager", "car": "Car_0", "Gameover": "Canvas/ParkLoss",
    "Levelfinish": "Canvas/ParkWin", "Control": "Control", "time": "Canvas/TimeBar", "reason": "Canvas/ParkLoss/Reason"}]},
  {"name": "gameManager_career", "components": [{"type": "Career_menu", "car": "Car_0", "Gameover": "Canvas/CareerLoss",
    "Levelfinish": "Canvas/CareerWin", "Control": "Control", "reason": "Canvas/CareerLoss/Reason",
    "timeObject": "Canvas/TopBar"},
    {"type": "OkManager", "sag": "Canvas/Guide/Right", "sol": "Canvas/Guide/Left", "ileri": "Canvas/Guide/Ahead",
     "yon_sign": "Canvas/Guide/Sign"}]},
  {"name": "Assembler", "components": [{"type": "level_secimi", "car": "Car_0", "lvl_career": [)" +
         career + R"(], "lvl_park": ["park/level"], "map_0": "ground", "map_1": "ground", "map_park": "ground",
    "gameManager_park": "gameManager_park", "gameManager_career": "gameManager_career"}]}]})";
}

// Runs Career on templates and scenes written by the fixture itself, so positions in the tests can
// be worked out from the JSON above. The session outlives scene loads, while cm and car belong to
// one loaded scene and are renewed by start().
class CareerMode : public ShippedGame {
protected:
  // Templates and scenes are written before any test loads "free", because the assembler builds
  // the level from them during that load. A test may still change the session or add scenes before
  // it calls start().
  CareerMode() : ShippedGame({.ownScenes = true}) {
    world.writeTemplate("career/level", kLevel);
    world.writeTemplate("career/bare", kBareLevel);
    world.writeTemplate("park/level", kParkLevel);
    world.writeTemplate("ground", kGround);
    world.writeScene("free", gameplayScene());
    world.writeScene("menu", R"({"objects": []})");
    session.mode = GameMode::Career;
    // The index is part of the store key: a win here is kept under career_4.
    session.levels.career = 4;
    // The language is a static that outlives the fixture, so it is set here and again in the
    // destructor. Otherwise a test that picks language 1 would change the texts seen by the next
    // one.
    LanguageManager::mLanguage = 0;
  }
  ~CareerMode() override { LanguageManager::mLanguage = 0; }
  // Loads the gameplay scene (or reloads it through the manager) and lets the car settle.
  void start() {
    // The first call finds another scene and loads directly; later calls go through the manager,
    // as a player's restart does. That path needs a cm still belonging to the loaded scene, so a
    // test must not call start() twice in Park mode, where cm is null.
    if (world.scene().name() == "free")
      cm->Restart();
    else
      ASSERT_TRUE(world.engine->loadScene("free"));
    // These frames let a restart's load take place and the car settle before the pointers are
    // fetched. Fetched earlier, they could still point into the run that is ending.
    world.frames(20);
    ASSERT_EQ(world.scene().name(), "free");
    car = world.scene().find("Car_0");
    Object* manager = world.scene().find("gameManager_career");
    // Null is a valid result here: in Park mode the assembler leaves no Career manager in the
    // scene.
    cm = manager ? manager->getComponent<CareerManager>() : nullptr;
  }
  // The velocity defaults to zero, so the car does not carry its old speed to the new place. Tests
  // of the finish depend on this, since only a stopped car wins.
  void put(Vec3 at, Vec3 velocity = Vec3(0.0f)) {
    car->transform().place(at, 0.0f);
    car->getComponent<Rigidbody>()->setVelocity(velocity);
  }
  // A path that leads to no object counts as not shown, and so does an object whose parent is
  // inactive.
  bool shown(const char* path) {
    Object* o = world.scene().findPath(path);
    return o && o->activeInHierarchy();
  }
  // Counts whole-string matches among the requests made since the world was built. A restart does
  // not reset the number, so a test with several runs has to compare with a running total.
  int requests(const std::string& r) {
    auto all = world.requests();
    return int(std::count(all.begin(), all.end(), r));
  }
  // Both pointers are good only until the next scene load. After a load that did not go through
  // start(), look the objects up again.
  CareerManager* cm = nullptr;
  Object* car = nullptr;
};

constexpr const char* kAdWin = "TestADShowNative 103";
constexpr const char* kAdLost = "TestADShowNative 104";

TEST_F(CareerMode, StartsReadyWithTheClockHidden) {
  start();
  ASSERT_NE(cm, nullptr);
  EXPECT_TRUE(cm->checking);
  EXPECT_NE(cm->finish, nullptr);
  EXPECT_FALSE(shown("Canvas/TopBar")) << "Career has no clock";
  EXPECT_FALSE(world.scene().find("gameManager_park")) << "the assembler leaves only Career's manager";
  EXPECT_NEAR(car->transform().position().z, 0.0f, 0.1f) << "the level placed the car";
}

// Being at the finish and having stopped there are told apart: the first half sets atFinish
// without a win, the second takes away the last of the speed and wins.
TEST_F(CareerMode, StoppingAtTheFinishWinsAndMarksTheLevel) {
  start();
  // The pedal is held down beforehand so that the zero read after the win shows that the result
  // released it.
  VehicleInput::gaz = 1;
  // The car is half a metre off the finish on both x and z, about 0.71 m away, so the win does not
  // need an exact hit.
  put(Vec3(0.5f, 0.75f, 29.5f), Vec3(0, 0, 0.1f));
  world.engine->frame(0.0f);  // no physics step: the car keeps its speed for the test
  EXPECT_TRUE(cm->checking) << "rolling at 0.1 m/s is not stopped";
  EXPECT_TRUE(session.results.atFinish);
  put(Vec3(0.5f, 0.75f, 29.5f));
  world.frames(2);
  EXPECT_FALSE(cm->checking);
  EXPECT_EQ(world.store->getInt("career_4"), 1);
  EXPECT_TRUE(shown("Canvas/CareerWin"));
  EXPECT_FALSE(shown("Canvas/CareerLoss"));
  EXPECT_FALSE(shown("Control"));
  EXPECT_EQ(VehicleInput::gaz, 0);
  EXPECT_EQ(requests(kAdWin), 1);
  // The p_ keys are where Park keeps its stars, as the Park test below shows with p_0.
  EXPECT_FALSE(world.store->hasKey("p_4")) << "Career writes no stars";
}

// Each rule is run in both languages on the same scene, restarted between cases. The wrong-road
// position has the car's front at z 0.05, well short of the kerb's near face at 2.5, so no crash
// mixes into that case.
TEST_F(CareerMode, EachRuleLosesWithItsReason) {
  struct Case {
    const char* rule;
    Vec3 at, velocity;
    int language;
    const char* reason;
  } cases[] = {
      {"red light", {20, 0.75f, 0}, {0, 0, 0}, 0, "Red Light"},
      {"red light", {20, 0.75f, 0}, {0, 0, 0}, 1, "闯红灯"},
      {"wrong road", {-20, 0.75f, -2}, {0, 0, 0}, 0, "Wrong Way"},
      {"wrong road", {-20, 0.75f, -2}, {0, 0, 0}, 1, "道路错误"},
      // Into the side of the traffic car.
      {"traffic car", {37, 0.75f, 0}, {6, 0, 0}, 0, "Crashed"},
      {"traffic car", {37, 0.75f, 0}, {6, 0, 0}, 1, "发生车祸"},
  };
  // Requests pile up over all the runs, so the expected total grows by one per case: 1 after the
  // first, 6 after the last. A run that reported its loss twice would break the check at once.
  int lost = 0;
  for (const Case& c : cases) {
    // Set before the run begins, so that it is in force when the loss text is chosen.
    LanguageManager::mLanguage = c.language;
    start();
    put(c.at, c.velocity);
    // The traffic car needs the longest wait. The car's side is at x 37.9 and the taxi's at 39, a
    // gap of 1.1 m, which takes about 0.18 s at 6 m/s, or 11 frames at 60 a second.
    world.frames(40);
    EXPECT_FALSE(cm->checking) << c.rule;
    EXPECT_TRUE(shown("Canvas/CareerLoss")) << c.rule;
    EXPECT_FALSE(shown("Control")) << c.rule;
    EXPECT_EQ(world.scene().findPath("Canvas/CareerLoss/Reason")->getComponent<Text>()->text, c.reason) << c.rule;
    EXPECT_EQ(requests(kAdLost), ++lost) << c.rule << ": one loss per run";
  }
  EXPECT_TRUE(world.logged("vay keko çarptın"));
  // A loss leaves no key at all for the level, not even a zero.
  EXPECT_FALSE(world.store->hasKey("career_4"));
}

// The car's front reaches z 2.55 and the kerb begins at 2.5, so they overlap by 0.05 m while the
// car is already within the wrong-road area. Both flags go up, but the wrong road decides the text
// and the run is lost only once.
TEST_F(CareerMode, AWrongRoadAndACrashInOneStepReadAsTheWrongRoad) {
  start();
  // Into the wrong road and against the kerb at its edge at once.
  put(Vec3(-20, 0.75f, 0.5f));
  world.frames(3);
  EXPECT_TRUE(session.results.wrongRoad);
  EXPECT_TRUE(session.results.crashed);
  EXPECT_EQ(world.scene().findPath("Canvas/CareerLoss/Reason")->getComponent<Text>()->text, "Wrong Way");
  EXPECT_EQ(requests(kAdLost), 1);
}

// The crash flag is raised by hand after start(), as a new run clears old flags. With the car at
// rest on the finish, a single frame then holds both outcomes, and the win must take it alone.
TEST_F(CareerMode, AWinInAFrameIsNotAlsoALoss) {
  start();
  put(Vec3(0, 0.75f, 30));
  session.results.crashed = true;  // the same frame's crash
  world.frames(1);
  EXPECT_EQ(world.store->getInt("career_4"), 1);
  EXPECT_FALSE(shown("Canvas/CareerLoss"));
  EXPECT_EQ(requests(kAdLost), 0);
}

TEST_F(CareerMode, ADirectionTriggerGuidesOnce) {
  // The hint alone: a turn's arrow kept past its trigger is the setting's (CareerHud tests it).
  keys::navTurnHold.write(*world.store, 0);
  start();
  // At x -1 the car spans -1.9 to -0.1. The right-turn zone covers -3 to 3 and the straight-on
  // zone begins at 0, so the car misses the second by 0.1 m.
  put(Vec3(-1, 0.75f, -20));  // in the right turn only
  world.frames(3);
  EXPECT_TRUE(shown("Canvas/Guide/Right"));
  EXPECT_FALSE(shown("Canvas/Guide/Ahead"));
  world.frames(30);
  EXPECT_TRUE(shown("Canvas/Guide/Right")) << "the arrow stays while the car does";

  // Leaving is what uses up a trigger: its flag falls and its object is gone from the scene. A
  // trigger that was never entered stays.
  put(Vec3(0, 0.75f, -35));  // out of both
  world.frames(3);
  EXPECT_FALSE(shown("Canvas/Guide/Right"));
  EXPECT_FALSE(session.guidance.turnRight);
  EXPECT_EQ(world.scene().find("TurnRight"), nullptr) << "the trigger goes with the hint";
  EXPECT_NE(world.scene().find("GoAhead"), nullptr) << "the car never entered this one";

  put(Vec3(-1, 0.75f, -20));
  world.frames(3);
  EXPECT_FALSE(shown("Canvas/Guide/Right")) << "driving back shows nothing";
  EXPECT_TRUE(cm->checking);
}

TEST_F(CareerMode, OverlappingTriggersShowBothArrows) {
  start();
  // At x 1.5 the car spans 0.6 to 2.4, wholly within the 0 to 3 strip that both zones share.
  put(Vec3(1.5f, 0.75f, -20));
  world.frames(3);
  EXPECT_TRUE(shown("Canvas/Guide/Right"));
  EXPECT_TRUE(shown("Canvas/Guide/Ahead"));
  EXPECT_FALSE(shown("Canvas/Guide/Left"));
  EXPECT_FALSE(shown("Canvas/Guide/Sign"));
  // One jump leaves both zones and lands in the Sign zone, so the old arrows must go as the new
  // picture comes.
  put(Vec3(0, 0.75f, -50));
  world.frames(3);
  EXPECT_FALSE(shown("Canvas/Guide/Right"));
  EXPECT_FALSE(shown("Canvas/Guide/Ahead"));
  EXPECT_TRUE(shown("Canvas/Guide/Sign"));
}

TEST_F(CareerMode, ARestartInsideATriggerStartsWithoutArrows) {
  start();
  put(Vec3(1.5f, 0.75f, -20));
  world.frames(3);
  // Both hints must be up before the restart, or the checks after it would pass without showing
  // anything.
  ASSERT_TRUE(session.guidance.turnRight && session.guidance.straightOn);
  start();  // the load ends the contacts without exits
  // The reference stays good because the flags live in the session, not in the scene that was just
  // replaced.
  const GuidanceFlags& g = session.guidance;
  EXPECT_FALSE(g.turnRight || g.straightOn || g.turnLeft || g.sign);
  EXPECT_FALSE(shown("Canvas/Guide/Right"));
  EXPECT_FALSE(shown("Canvas/Guide/Ahead"));
  EXPECT_NE(world.scene().find("TurnRight"), nullptr) << "a restart brings the triggers back";
}

// The flags are raised before the first load, as if left by an earlier run. The bare level has no
// zone that could raise them itself, so a loss here could come only from the old values. A
// leftover atFinish matters too, as the car stands still at the start.
TEST_F(CareerMode, ThePreviousRunsFlagsDoNotLeak) {
  session.levels.career = 1;  // a level without a red-light zone or wrong road
  session.results.redLight = true;
  session.results.wrongRoad = true;
  session.results.crashed = true;
  session.results.atFinish = true;
  session.guidance.turnLeft = true;
  start();
  world.frames(10);
  EXPECT_TRUE(cm->checking) << "neither lost nor won by the last run's flags";
  EXPECT_FALSE(shown("Canvas/CareerLoss"));
  EXPECT_FALSE(shown("Canvas/Guide/Left"));
  EXPECT_FALSE(world.store->hasKey("career_1"));
}

TEST_F(CareerMode, ThereIsNoTimeLimit) {
  start();
  put(Vec3(0, 0.75f, 10));
  // 1200 frames of 0.1 s make 120 s; at 60 frames a second the same wait would need 7200. The car
  // stands 20 m short of the finish throughout.
  world.frames(1200, 0.1f);  // two minutes parked short of the finish
  EXPECT_TRUE(cm->checking);
  EXPECT_FALSE(shown("Canvas/CareerLoss"));
  EXPECT_FALSE(shown("Canvas/CareerWin"));
}

TEST_F(CareerMode, NextLevelGoesOnAndTheLastGoesHome) {
  start();
  cm->NextLevel();
  world.frames(2);
  EXPECT_EQ(world.scene().name(), "free");
  EXPECT_EQ(session.levels.career, 5);
  session.levels.career = 39;
  // The manager is looked up again because cm belongs to the scene that the first NextLevel
  // replaced.
  world.scene().find("gameManager_career")->getComponent<CareerManager>()->NextLevel();
  world.frames(1);
  EXPECT_EQ(world.scene().name(), "menu");
  // At the last index the number stays 39 instead of moving on to 40, which has no entry in the
  // list.
  EXPECT_EQ(session.levels.career, 39);
  EXPECT_TRUE(world.requests().empty()) << "going home after the last level reports nothing";
}

TEST_F(CareerMode, LevelSelectReportsAndOpensTheCareerList) {
  world.writeScene("level_career", R"({"objects": []})");
  start();
  cm->LevelSelect();
  world.frames(1);
  EXPECT_EQ(world.scene().name(), "level_career");
  // The text differs from the win and loss requests in its prefix as well as its number, and the
  // count compares whole strings.
  EXPECT_EQ(requests("ADShowNative 105"), 1);
}

TEST_F(CareerMode, AWinUnlocksTheNextLevelInTheShippedList) {
  // The shipped list, on a bare stand-in for its backdrop.
  world.writeScene("level_career", readShippedContent("scenes/level_career.json"));
  world.writeTemplate("park/map", R"({"object": {"name": "Lot"}})");
  session.levels.career = 2;  // level 3
  start();
  put(Vec3(0, 0.75f, 30));
  world.frames(2);
  ASSERT_EQ(world.store->getInt("career_2"), 1);
  cm->LevelSelect();
  world.frames(2);
  ASSERT_EQ(world.scene().name(), "level_career");
  // Level n is open if it is the first or if level n - 1 has been won. Only career_2 is stored,
  // which is level 3, so level 4 opens. Level 3 itself stays shut because level 2 has no win, even
  // though level 3 was played.
  for (auto [n, open] : std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {3, false}, {4, true}, {5, false}}) {
    Object* button = nullptr;
    // Other objects may carry the same number as their name, so only one with a Button is taken.
    for (Object* o : world.scene().findAll(std::to_string(n)))
      if (o->getComponent<Button>()) button = o;
    ASSERT_NE(button, nullptr) << "level " << n;
    EXPECT_EQ(button->getComponent<Button>()->interactable, open) << "level " << n;
  }
}

// The zone still raises the shared redLight flag in Park, so what differs is the manager that
// reads it: Park's carries on, and the same run can then be won under Park's own key.
TEST_F(CareerMode, ParkIgnoresCareersRules) {
  session.mode = GameMode::Park;
  session.levels.park = 0;
  start();
  EXPECT_EQ(world.scene().find("gameManager_career"), nullptr);
  EXPECT_TRUE(shown("Canvas/TopBar"));
  put(Vec3(20, 0.75f, 0));  // a red-light zone means nothing in Park
  world.frames(5);
  EXPECT_TRUE(session.results.redLight);
  auto* gm = world.scene().find("gameManager_park")->getComponent<ParkManager>();
  EXPECT_TRUE(gm->checking);
  EXPECT_FALSE(shown("Canvas/CareerLoss"));
  put(Vec3(0, 0.75f, 30));
  world.frames(2);
  EXPECT_EQ(world.store->getInt("p_0"), 3);
  EXPECT_FALSE(world.store->hasKey("career_0"));
  EXPECT_FALSE(shown("Canvas/CareerWin"));
}

}  // namespace
}  // namespace bay::test
