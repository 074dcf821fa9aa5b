/*
 * Builds one mode's content while the gameplay scene is being created: onCreated draws a map
 * number, then the first set Menu flag picks one build method. That method sets the view distance,
 * instantiates templates through spawn and switches the scene's objects on or off. Checkpoint,
 * Park and Career read a static level index and stop early when it is negative, while the other
 * three place the car themselves. With no flag set, nothing is built or switched.
 */
#include "gameplay/level_secimi.h"

#include <algorithm>

#include "menu/menu.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "state/level_selection.h"

namespace bay {

namespace {
struct StartPoint {
  Vec3 position;
  // Degrees, as place() takes them: 0 faces +Z and 90 faces +X.
  float heading;
};
// Free drive's start points on each city map.
const StartPoint kMap0Starts[] = {{{141, 0, 119}, 45}, {{66, 0, 120}, 0}, {{-105, 0, 215}, 180}};
// buildFree repeats the lengths of both tables in its draws and clamps, so a point added here is
// not chosen until those numbers grow too.
const StartPoint kMap1Starts[] = {{{60, 0, 141}, -90}, {{45, 0, 194}, 90}, {{65, 0, 141}, -90}, {{216, 0, 120}, 0}};
}  // namespace

void level_secimi::describe(Describe<level_secimi>& d) {
  d.field("car", &level_secimi::car)
      .field("lvl_park", &level_secimi::lvl_park)
      .field("lvl_checkpoint", &level_secimi::lvl_checkpoint)
      .field("lvl_career", &level_secimi::lvl_career)
      .field("cp_icon", &level_secimi::cp_icon)
      .field("map_0", &level_secimi::map_0)
      .field("map_1", &level_secimi::map_1)
      .field("map_park", &level_secimi::map_park)
      .field("Drift_Map", &level_secimi::Drift_Map)
      .field("Stunt_Map", &level_secimi::Stunt_Map)
      .field("spawner", &level_secimi::spawner)
      .field("gameManager_cp", &level_secimi::gameManager_cp)
      .field("gameManager_park", &level_secimi::gameManager_park)
      .field("gameManager_career", &level_secimi::gameManager_career)
      .field("gameManager_free", &level_secimi::gameManager_free)
      .field("gameManager_Drift", &level_secimi::gameManager_Drift)
      .field("gameManager_Stunt", &level_secimi::gameManager_Stunt)
      .field("VehicleRespawn", &level_secimi::VehicleRespawn)
      .field("r_num", &level_secimi::r_num)
      .field("r_num2", &level_secimi::r_num2)
      .field("cam", &level_secimi::cam);
}

void level_secimi::switchOn(Object* o, bool on) {
  // An unset reference is skipped without a log line.
  if (o) o->setActive(on);
}

void level_secimi::setFarClip(float metres) {
  if (cam) cam->farClip = metres;
}

void level_secimi::spawn(const Template& t) {
  if (t.empty()) {
    log().error("level_secimi: a template of this mode is not set in the scene");
    return;
  }
  // Templates go in at the origin, unrotated, so a level fits its map only if both were made in
  // the same coordinates.
  scene().instantiate(t, Vec3(0.0f), Quat(1, 0, 0, 0));
}

const Template* level_secimi::level(const std::vector<Template>& list, int i, const char* mode) {
  // The sign is tested before the cast, since -1 as a size_t would be huge. The pointer leads into
  // the list itself and lasts only while the list is unchanged.
  if (i >= 0 && std::size_t(i) < list.size()) return &list[std::size_t(i)];
  log().error(std::string("level_secimi: no ") + mode + " level template for index " + std::to_string(i) +
              " (the list has " + std::to_string(list.size()) + ")");
  return nullptr;
}

void level_secimi::onCreated() {
  // The upper bound is excluded, giving 0 or 1. The draw is made in every mode, but only buildFree
  // uses it.
  r_num = random().range(0, 2);
  // The first mode flag that is set decides, in this order.
  if (Menu::checkpoint)
    buildCheckpoint();
  else if (Menu::Park)
    buildPark();
  else if (Menu::career)
    buildCareer();
  else if (Menu::free)
    buildFree();
  else if (Menu::Drift)
    buildDrift();
  else if (Menu::Stunt)
    buildStunt();
}

void level_secimi::buildCheckpoint() {
  setFarClip(170);
  // Runs before the index check, so the other managers go off even with no level selected.
  // Checkpoint's own manager keeps the state the scene gave it.
  for (Object* m : {gameManager_park, gameManager_career, gameManager_free, gameManager_Stunt, gameManager_Drift})
    switchOn(m, false);
  int i = Level_Cp::selectedLeveL_cp;
  if (i < 0) return;
  if (const Template* t = level(lvl_checkpoint, i, "Checkpoint")) {
    spawn(*t);
    spawn(cp_icon);
    // Parity ties a level to its map: indices 0, 2 and 4 need map_1, 1 and 3 need map_0.
    // Reordering the list puts levels on the wrong map.
    spawn(i % 2 == 0 ? map_1 : map_0);
  }
  switchOn(spawner, true);
}

void level_secimi::buildPark() {
  setFarClip(190);
  int i = Level_Park::selectedLeveL_park;
  // A negative index leaves the spawner and the managers as the scene has them.
  if (i < 0) return;
  // Without a level template the map is left out too, but the switches below still run.
  if (const Template* t = level(lvl_park, i, "Park")) {
    spawn(map_park);
    spawn(*t);
  }
  for (Object* o :
       {spawner, gameManager_cp, gameManager_career, gameManager_free, gameManager_Stunt, gameManager_Drift})
    switchOn(o, false);
}

void level_secimi::buildCareer() {
  setFarClip(180);
  int i = Level_Career::selectedLeveL_career;
  if (i < 0) return;
  if (const Template* t = level(lvl_career, i, "Career")) {
    spawn(*t);
    spawn(i % 2 == 0 ? map_1 : map_0);
  }
  switchOn(spawner, true);
  for (Object* m : {gameManager_cp, gameManager_park, gameManager_free, gameManager_Stunt, gameManager_Drift})
    switchOn(m, false);
}

void level_secimi::buildFree() {
  setFarClip(200);
  const StartPoint* start = nullptr;
  if (r_num == 0) {
    r_num2 = random().range(0, 3);
    spawn(map_0);
    start = &kMap0Starts[std::clamp(r_num2, 0, 2)];
  } else {
    r_num2 = random().range(0, 4);
    spawn(map_1);
    // A draw of 3 starts the car at (216, 0, 120) with heading 0; the clamp keeps the index inside
    // the table.
    start = &kMap1Starts[std::clamp(r_num2, 0, 3)];
  }
  if (car) car->transform().place(start->position, start->heading);
  for (Object* m : {gameManager_cp, gameManager_park, gameManager_career}) switchOn(m, false);
  // Comes after the other managers are off. Free, Drift and Stunt switch their own manager on,
  // where the levelled modes leave theirs as it is.
  switchOn(gameManager_free, true);
  switchOn(spawner, true);
  switchOn(gameManager_Stunt, false);
  switchOn(gameManager_Drift, false);
}

void level_secimi::buildDrift() {
  setFarClip(500);
  spawn(Drift_Map);
  if (car) car->transform().place({532, 0, 354}, 0);
  for (Object* m : {gameManager_cp, gameManager_park, gameManager_career, gameManager_free, gameManager_Stunt})
    switchOn(m, false);
  switchOn(gameManager_Drift, true);
}

void level_secimi::buildStunt() {
  setFarClip(500);
  spawn(Stunt_Map);
  if (car) car->transform().place({610, 0, 0}, 0);
  // No other build method touches this object, so elsewhere it keeps its scene state.
  switchOn(VehicleRespawn, true);
  for (Object* m : {gameManager_cp, gameManager_park, gameManager_career, gameManager_free}) switchOn(m, false);
  switchOn(gameManager_Stunt, true);
  switchOn(gameManager_Drift, false);
}

}  // namespace bay
