// Finds a drive of the car from a start pose into a bay past obstacles: a hybrid A* search over
// position and heading with full-lock and half-lock arcs and straights, forwards and in reverse,
// that also tries to finish with a Reeds-Shepp word once the car is near the bay. Its cost is
// the time a careful player takes, so it prefers what a player would do. The drive found is
// then tidied (path_shortcut.h).
#pragma once

#include <vector>

#include "planner/car_model.h"
#include "planner/drive_path.h"
#include "planner/geometry.h"

namespace bay::levels {

// One search at one fineness. A finding pass runs while no drive is known; an improving pass
// runs after one is, looking only for quicker drives than the best so far.
struct SearchPass {
  double cellSize = 0.2;  // search cells of the rear axle, metres
  int headingCells = 90;  // search cells of the heading
  double step = 0.3;      // rear-axle length of one search move
  double weight = 3.0;    // of the search's guide: above 1 quicker, the drive maybe not the quickest
  long maxExpansions = 2000000;
  bool improve = false;
};

struct PlannerOptions {
  double margin = 0.15;          // kept clear around the body on every side
  double sampleSpacing = 0.1;    // collision samples along a move; small next to the margin
  double areaPadding = 8.0;      // how far the search may wander outside the level's pieces
  double finishRange = 20.0;     // try a direct finish when the car's centre is this near the bay
  int finishEvery = 3;           // ... at every so many expansions
  double finishPlay = 1.0;       // metres the guide allows for ending off the bay's centre line
  double steerChangeCost = 0.1;  // seconds; keeps the wheel still where it can be, not counted in times
  std::vector<SearchPass> passes = {
      {0.2, 90, 0.3, 3.0, 2000000, false}, {0.15, 120, 0.25, 3.0, 3000000, false}, {0.2, 90, 0.3, 2.0, 60000, true}};
};

// A level in the planner's terms.
struct ParkProblem {
  std::vector<Shape> obstacles;  // the lot's wall included
  Pose start;                    // rear axle
  Box bay;                       // the car's body must end inside it
  Vec2 winCentre;                // the car's centre must end within winHalf of it on x and z
  double winHalf = 0.8;
  Vec2 areaMin, areaMax;  // where the car's centre may go
};

// `unreachable` is proven: every way to the bay narrows below the body's width with its margins.
// `notFound` means every pass ended without a drive: at their fineness strong evidence, no proof.
enum class PlanStatus { found, unreachable, notFound, startBlocked };
const char* statusName(PlanStatus s);

struct PlanResult {
  PlanStatus status = PlanStatus::notFound;
  DrivePath path;         // when found: from the start into the bay
  long expansions = 0;    // over all passes
  int pass = -1;          // the pass that found the drive
  double cost = 0.0;      // the search's own measure of it: seconds, with a little for steering
  bool cutShort = false;  // that pass stopped at its limit: the drive may not be the quickest
};

// Whether the car's body stands in the bay with its centre in the win square.
bool parked(const ParkProblem& problem, const CarSpec& car, const Pose& rear);

PlanResult planPath(const ParkProblem& problem, const CarSpec& car, const DriverModel& driver,
                    const PlannerOptions& options);

}  // namespace bay::levels
