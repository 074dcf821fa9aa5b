// Obstacles of one level, bucketed on a coarse grid so a car pose is tested only against those
// near it.
#pragma once

#include <vector>

#include "planner/geometry.h"

namespace bay::levels {

class CollisionWorld {
public:
  // Shapes wholly outside [min, max] are never reported; the caller keeps the car inside.
  CollisionWorld(std::vector<Shape> shapes, Vec2 min, Vec2 max, double bucketSize = 2.0);

  bool hits(const Box& b) const;
  // Distance from a point to the nearest shape, 0 inside one.
  double clearance(Vec2 p) const;
  const std::vector<Shape>& shapes() const { return shapes_; }

private:
  std::vector<Shape> shapes_;
  Vec2 min_;
  double bucket_;
  int nx_, nz_;
  std::vector<std::vector<int>> buckets_;
  mutable std::vector<unsigned> stamp_;
  mutable unsigned visit_ = 0;
};

}  // namespace bay::levels
