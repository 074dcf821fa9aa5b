// Shortest-path words of a car that turns no tighter than a radius and drives both ways
// (Reeds and Shepp, 1990): arcs at full lock and straights joining two poses, ignoring obstacles.
#pragma once

#include <vector>

#include "planner/drive_path.h"

namespace bay::levels {

// Every candidate word from `from` to `to`, each checked to end at `to`; unsorted. Poses are of
// the rear-axle centre.
std::vector<std::vector<Move>> reedsSheppWords(const Pose& from, const Pose& to, double radius);
// The length of the shortest word, quicker than building them all.
double reedsSheppLength(const Pose& from, const Pose& to, double radius);

}  // namespace bay::levels
