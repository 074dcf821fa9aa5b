// A grid of the car's centre over a level: how clear each cell is of obstacles, and a lower
// bound of the distance still to travel to the win square round the obstacles.
#pragma once

#include <vector>

#include "planner/collision_world.h"
#include "planner/geometry.h"

namespace bay::levels {

struct ParkProblem;

class CentreGrid {
public:
  // A cell is blocked where no point of it is `innerRadius` from every obstacle: the body's
  // half width with the margin, which no car can stand within whatever its heading.
  CentreGrid(const ParkProblem& p, const CollisionWorld& world, double cell, double innerRadius);

  bool inside(Vec2 p) const;
  // Metres still to go, a little under the truth; infinite where the win square can't be reached.
  double distance(Vec2 p) const;
  // A lower bound of the clearance at `p`.
  double clearance(Vec2 p) const;

private:
  int index(int x, int z) const { return x * nz_ + z; }
  int cellX(double x) const;
  int cellZ(double z) const;
  Vec2 centre(int x, int z) const;

  Vec2 min_;
  double cell_;
  double halfDiag_ = 0.0;
  int nx_ = 0, nz_ = 0;
  std::vector<double> clearance_;
  std::vector<bool> blocked_;
  std::vector<double> distance_;
};

}  // namespace bay::levels
