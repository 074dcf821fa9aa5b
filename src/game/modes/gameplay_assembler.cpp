/*
 * Builds the run in one pass at creation: the session's mode picks a builder, which sets the view
 * distance, instantiates the mode's templates and switches managers on or off. Checkpoint, Park
 * and Career take a level index from the session, Free drive draws a map and start point at
 * random, and Drift and Stunt use fixed ones. Unset objects are passed over and unset templates
 * logged, so an empty slot does not stop the rest of the build.
 */
#include "modes/gameplay_assembler.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "state/run_session.h"

namespace bay {

namespace {
struct StartPoint {
  Vec3 position;
  float heading;
};
// Free drive's start points on each city map.
const StartPoint kMap0Starts[] = {{{141, 0, 119}, 45}, {{66, 0, 120}, 0}, {{-105, 0, 215}, 180}};
const StartPoint kMap1Starts[] = {{{60, 0, 141}, -90}, {{45, 0, 194}, 90}, {{65, 0, 141}, -90}, {{216, 0, 120}, 0}};
}  // namespace

void GameplayAssembler::describe(Describe<GameplayAssembler>& d) {
  d.field("car", &GameplayAssembler::car)
      .field("lvl_park", &GameplayAssembler::lvl_park)
      .field("lvl_checkpoint", &GameplayAssembler::lvl_checkpoint)
      .field("lvl_career", &GameplayAssembler::lvl_career)
      .field("cp_icon", &GameplayAssembler::cp_icon)
      .field("map_0", &GameplayAssembler::map_0)
      .field("map_1", &GameplayAssembler::map_1)
      .field("map_park", &GameplayAssembler::map_park)
      .field("Drift_Map", &GameplayAssembler::Drift_Map)
      .field("Stunt_Map", &GameplayAssembler::Stunt_Map)
      .field("spawner", &GameplayAssembler::spawner)
      .field("gameManager_cp", &GameplayAssembler::gameManager_cp)
      .field("gameManager_park", &GameplayAssembler::gameManager_park)
      .field("gameManager_career", &GameplayAssembler::gameManager_career)
      .field("gameManager_free", &GameplayAssembler::gameManager_free)
      .field("gameManager_Drift", &GameplayAssembler::gameManager_Drift)
      .field("gameManager_Stunt", &GameplayAssembler::gameManager_Stunt)
      .field("VehicleRespawn", &GameplayAssembler::VehicleRespawn)
      .field("r_num", &GameplayAssembler::r_num)
      .field("r_num2", &GameplayAssembler::r_num2)
      .field("cam", &GameplayAssembler::cam);
}

void GameplayAssembler::switchOn(Object* o, bool on) {
  if (o) o->setActive(on);
}

void GameplayAssembler::setFarClip(float metres) {
  if (cam) cam->farClip = metres;
}

void GameplayAssembler::spawn(const Template& t) {
  if (t.empty()) {
    log().error("level_secimi: a template of this mode is not set in the scene");
    return;
  }
  // Everything is instantiated at the origin, unrotated, so the maps and the car's start points
  // share one set of coordinates.
  scene().instantiate(t, Vec3(0.0f), Quat(1, 0, 0, 0));
}

// The pointer refers into the list itself, so it holds only while that list is unchanged. A list
// of 10 takes 0 to 9; index 10 is logged and gives null, on which the builder spawns neither level
// nor map.
const Template* GameplayAssembler::level(const std::vector<Template>& list, int i, const char* mode) {
  if (i >= 0 && std::size_t(i) < list.size()) return &list[std::size_t(i)];
  log().error(std::string("level_secimi: no ") + mode + " level template for index " + std::to_string(i) +
              " (the list has " + std::to_string(list.size()) + ")");
  return nullptr;
}

void GameplayAssembler::onCreated() {
  // A new run: before the level is built and before anything in the scene starts.
  session.startRun();
  // Drawn before the mode is looked at, so a run of any mode takes this draw; buildFree uses it to
  // choose the map.
  r_num = random().range(0, 2);
  switch (session.mode) {
    case GameMode::Checkpoint: buildCheckpoint(); break;
    case GameMode::Park: buildPark(); break;
    case GameMode::Career: buildCareer(); break;
    case GameMode::Free: buildFree(); break;
    case GameMode::Drift: buildDrift(); break;
    case GameMode::Stunt: buildStunt(); break;
    case GameMode::None: break;  // the scene loaded on its own: nothing is built
  }
}

void GameplayAssembler::buildCheckpoint() {
  setFarClip(170);
  // Only the other modes' managers are touched: gameManager_cp is not switched on here, so it
  // relies on its state in the scene.
  for (Object* m : {gameManager_park, gameManager_career, gameManager_free, gameManager_Stunt, gameManager_Drift})
    switchOn(m, false);
  const int i = session.levels.checkpoint;
  // With a negative index nothing is built, and spawner keeps the state it had.
  if (i < 0) return;
  if (const Template* t = level(lvl_checkpoint, i, "Checkpoint")) {
    spawn(*t);
    spawn(cp_icon);
    // Levels alternate between the city maps: indexes 0 and 2 take map_1, 1 and 3 take map_0.
    spawn(i % 2 == 0 ? map_1 : map_0);
  }
  switchOn(spawner, true);
}

void GameplayAssembler::buildPark() {
  setFarClip(190);
  const int i = session.levels.park;
  if (i < 0) return;
  if (const Template* t = level(lvl_park, i, "Park")) {
    spawn(map_park);
    spawn(*t);
  }
  // Park is the one mode that switches spawner off; Checkpoint, Career and Free drive switch it
  // on.
  for (Object* o :
       {spawner, gameManager_cp, gameManager_career, gameManager_free, gameManager_Stunt, gameManager_Drift})
    switchOn(o, false);
}

void GameplayAssembler::buildCareer() {
  setFarClip(180);
  const int i = session.levels.career;
  if (i < 0) return;
  if (const Template* t = level(lvl_career, i, "Career")) {
    spawn(*t);
    spawn(i % 2 == 0 ? map_1 : map_0);
  }
  switchOn(spawner, true);
  for (Object* m : {gameManager_cp, gameManager_park, gameManager_free, gameManager_Stunt, gameManager_Drift})
    switchOn(m, false);
}

void GameplayAssembler::buildFree() {
  setFarClip(200);
  const StartPoint* start = nullptr;
  if (r_num == 0) {
    r_num2 = random().range(0, 3);
    spawn(map_0);
    // The clamp keeps a draw outside 0 to 2 within this map's three starts.
    start = &kMap0Starts[std::clamp(r_num2, 0, 2)];
  } else {
    r_num2 = random().range(0, 4);
    spawn(map_1);
    start = &kMap1Starts[std::clamp(r_num2, 0, 3)];
  }
  // In Checkpoint the level places the car itself, in CheckpointGates::onStart; here the assembler
  // does it.
  if (car) car->transform().place(start->position, start->heading);
  for (Object* m : {gameManager_cp, gameManager_park, gameManager_career}) switchOn(m, false);
  switchOn(gameManager_free, true);
  switchOn(spawner, true);
  switchOn(gameManager_Stunt, false);
  switchOn(gameManager_Drift, false);
}

void GameplayAssembler::buildDrift() {
  setFarClip(500);
  spawn(Drift_Map);
  if (car) car->transform().place({532, 0, 354}, 0);
  for (Object* m : {gameManager_cp, gameManager_park, gameManager_career, gameManager_free, gameManager_Stunt})
    switchOn(m, false);
  switchOn(gameManager_Drift, true);
}

void GameplayAssembler::buildStunt() {
  setFarClip(500);
  spawn(Stunt_Map);
  if (car) car->transform().place({610, 0, 0}, 0);
  // VehicleRespawn is switched on in this mode alone; the other builders leave it as the scene has
  // it.
  switchOn(VehicleRespawn, true);
  for (Object* m : {gameManager_cp, gameManager_park, gameManager_career, gameManager_free}) switchOn(m, false);
  switchOn(gameManager_Stunt, true);
  switchOn(gameManager_Drift, false);
}

}  // namespace bay
