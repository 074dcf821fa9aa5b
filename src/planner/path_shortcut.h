// Tidies a drive found by the search: stretches of it give way to the quickest clear Reeds-Shepp
// word between their ends, which a player would rather drive than the search's small moves.
#pragma once

#include <vector>

#include "planner/drive_path.h"
#include "planner/drive_space.h"

namespace bay::levels {

// The drive from `start` through `moves`, ending where it ended, never slower by `cost`.
std::vector<Move> shortcut(const Pose& start, const std::vector<Move>& moves, const DriveSpace& space,
                           const DriveCost& cost, double sampleSpacing);

}  // namespace bay::levels
