// A top-down picture of a checked level: obstacles, the bay, the car at its start and the drive
// found, forwards in blue and reverse in yellow.
#pragma once

#include <string>

#include "planner/level_checker.h"
#include "planner/level_data.h"

namespace bay::levels {

std::string levelSvg(const Level& level, const Lot& lot, const LevelReport& report, const CheckOptions& options);

}  // namespace bay::levels
