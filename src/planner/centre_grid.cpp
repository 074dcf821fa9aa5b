/*
 * Measures the clearance at every cell centre, marks the cells the car's centre can't be in, then
 * spreads distances outwards from the win square with Dijkstra's algorithm. All of this happens in
 * the constructor, in that order, and the queries afterwards are plain lookups. Each query
 * corrects its stored value downwards, because the point asked about is seldom the cell's centre.
 */
#include "planner/centre_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "planner/path_planner.h"

namespace bay::levels {

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
}

CentreGrid::CentreGrid(const ParkProblem& p, const CollisionWorld& world, double cell, double innerRadius)
    : min_(p.areaMin), cell_(cell) {
  nx_ = std::max(1, int(std::ceil((p.areaMax.x - p.areaMin.x) / cell)));
  nz_ = std::max(1, int(std::ceil((p.areaMax.z - p.areaMin.z) / cell)));
  // Half a cell's diagonal is the furthest a point can be from its cell's centre, and so the most
  // its clearance can differ from the centre's.
  halfDiag_ = cell * std::sqrt(0.5);
  clearance_.resize(std::size_t(nx_) * nz_);
  for (int x = 0; x < nx_; ++x)
    for (int z = 0; z < nz_; ++z) clearance_[index(x, z)] = world.clearance(centre(x, z));
  blocked_.resize(clearance_.size());
  // With 0.5 m cells halfDiag_ is about 0.354. For an inner radius of 0.875, a centre clearance of
  // 0.4 blocks the cell (0.754), while 0.6 leaves it open (0.954).
  for (std::size_t i = 0; i < clearance_.size(); ++i) blocked_[i] = clearance_[i] + halfDiag_ < innerRadius;

  // Shortest 8-way paths from the cells of the win square.
  distance_.assign(clearance_.size(), kInf);
  using Item = std::pair<double, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  int gx0 = cellX(p.winCentre.x - p.winHalf), gx1 = cellX(p.winCentre.x + p.winHalf);
  int gz0 = cellZ(p.winCentre.z - p.winHalf), gz1 = cellZ(p.winCentre.z + p.winHalf);
  // Every open cell of the win square starts at 0. If all are blocked or off the grid, the queue
  // stays empty and every distance infinite.
  for (int x = std::max(0, gx0); x <= std::min(nx_ - 1, gx1); ++x)
    for (int z = std::max(0, gz0); z <= std::min(nz_ - 1, gz1); ++z)
      if (!blocked_[index(x, z)]) {
        distance_[index(x, z)] = 0.0;
        open.push({0.0, index(x, z)});
      }
  const double diag = cell * std::sqrt(2.0);
  while (!open.empty()) {
    auto [d, i] = open.top();
    open.pop();
    // An outdated entry: the cell was reached by a shorter path after this one was queued.
    if (d > distance_[i]) continue;
    // Undoes index(), so the two must change together.
    int x = i / nz_, z = i % nz_;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dz = -1; dz <= 1; ++dz) {
        int ax = x + dx, az = z + dz;
        if ((dx == 0 && dz == 0) || ax < 0 || az < 0 || ax >= nx_ || az >= nz_) continue;
        int j = index(ax, az);
        if (blocked_[j]) continue;
        double nd = d + (dx != 0 && dz != 0 ? diag : cell);
        if (nd < distance_[j]) {
          distance_[j] = nd;
          open.push({nd, j});
        }
      }
  }
}

// Rounding down rather than towards zero gives points just below the minimum cell -1, so inside()
// rejects them.
int CentreGrid::cellX(double x) const { return int(std::floor((x - min_.x) / cell_)); }
int CentreGrid::cellZ(double z) const { return int(std::floor((z - min_.z) / cell_)); }
Vec2 CentreGrid::centre(int x, int z) const { return {min_.x + (x + 0.5) * cell_, min_.z + (z + 0.5) * cell_}; }

bool CentreGrid::inside(Vec2 p) const {
  int x = cellX(p.x), z = cellZ(p.z);
  return x >= 0 && z >= 0 && x < nx_ && z < nz_;
}

double CentreGrid::distance(Vec2 p) const {
  if (!inside(p)) return kInf;
  // 8-way grid paths run up to 8 % longer than straight lines, and the point sits anywhere in its cell.
  double d = distance_[index(cellX(p.x), cellZ(p.z))];
  // With 0.5 m cells a stored 10 m becomes 10 / 1.0824 - 1, about 8.24 m. Infinity stays infinite,
  // and the result never drops below 0.
  return std::max(0.0, d / 1.0824 - 2.0 * cell_);
}

double CentreGrid::clearance(Vec2 p) const {
  // Can be negative close to an obstacle. Outside the grid it is 0, so no room is promised there.
  return inside(p) ? clearance_[index(cellX(p.x), cellZ(p.z))] - halfDiag_ : 0.0;
}

}  // namespace bay::levels
