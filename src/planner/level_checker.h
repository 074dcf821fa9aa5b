// Proves a Park level can be won: its layout is sound, a drive into the bay exists, and the time
// limit leaves a careful player 2 stars with room to spare.
#pragma once

#include <string>
#include <vector>

#include "planner/car_model.h"
#include "planner/level_data.h"
#include "planner/path_planner.h"

namespace bay::levels {

// The game's star rule: more than 20 s left gives 3 stars, more than 6 s gives 2, else 1.
constexpr double kThreeStarTime = 20.0;
constexpr double kTwoStarTime = 6.0;

struct CheckOptions {
  CarSpec car;
  DriverModel driver;
  PlannerOptions planner;
  // Beyond the 6 s that 2 stars need, a level leaves this much for a careful player's slips:
  // the larger of a fixed time and a share of the drive.
  double spareTime = 5.0;
  double spareShare = 0.2;
  double requiredLimit(double estimatedTime) const;
};

struct LevelReport {
  int index = 0;
  std::string title;
  std::vector<std::string> problems;  // layout faults: nothing was searched
  PlanResult plan;
  PathSummary summary;
  double timer = 0.0;
  double requiredTimer = 0.0;  // the least limit that passes
  bool found() const { return problems.empty() && plan.status == PlanStatus::found; }
  bool passes() const { return found() && timer >= requiredTimer; }
  // Seconds a careful player has to spare for 3 and for 2 stars; negative when short.
  double threeStarSpare() const { return timer - kThreeStarTime - summary.estimatedTime; }
  double twoStarSpare() const { return timer - kTwoStarTime - summary.estimatedTime; }
};

// The level's obstacles and the lot's wall as the planner sees them.
ParkProblem problemFor(const Level& level, const Lot& lot, const CarSpec& car, double areaPadding);
// Faults of a layout that make a search pointless: the car starting in an obstacle or outside
// the lot, a bay the car can't fit in or a bay outside the lot.
std::vector<std::string> layoutProblems(const Level& level, const Lot& lot, const CheckOptions& options);

LevelReport checkLevel(const Level& level, const Lot& lot, const CheckOptions& options);

}  // namespace bay::levels
