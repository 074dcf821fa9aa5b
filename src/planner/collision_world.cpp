/*
 * Lists each shape in every bucket its bounding box touches, so a pose test looks only through the
 * buckets under the car's own bounding box. The exact overlap test then runs on the shapes found
 * there. Point clearance goes round the buckets and measures every shape, as the nearest may be
 * far away.
 */
#include "planner/collision_world.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bay::levels {

CollisionWorld::CollisionWorld(std::vector<Shape> shapes, Vec2 min, Vec2 max, double bucketSize)
    : shapes_(std::move(shapes)), min_(min), bucket_(bucketSize) {
  nx_ = std::max(1, int(std::ceil((max.x - min.x) / bucket_)));
  nz_ = std::max(1, int(std::ceil((max.z - min.z) / bucket_)));
  buckets_.resize(std::size_t(nx_) * nz_);
  stamp_.assign(shapes_.size(), 0);
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    Vec2 c = centreOf(shapes_[i]), h = aabbHalf(shapes_[i]);
    // Clamping keeps the part of a shape that lies on the grid. With 2 m buckets over 0 to 20 m, a
    // shape from 21 to 23 m gets x0 10 and x1 9, so the loop stores nothing.
    int x0 = std::max(0, int(std::floor((c.x - h.x - min_.x) / bucket_)));
    int x1 = std::min(nx_ - 1, int(std::floor((c.x + h.x - min_.x) / bucket_)));
    int z0 = std::max(0, int(std::floor((c.z - h.z - min_.z) / bucket_)));
    int z1 = std::min(nz_ - 1, int(std::floor((c.z + h.z - min_.z) / bucket_)));
    for (int x = x0; x <= x1; ++x)
      for (int z = z0; z <= z1; ++z) buckets_[std::size_t(x) * nz_ + z].push_back(int(i));
  }
}

bool CollisionWorld::hits(const Box& b) const {
  Vec2 h = aabbHalf(Shape::of(b));
  int x0 = std::max(0, int(std::floor((b.centre.x - h.x - min_.x) / bucket_)));
  int x1 = std::min(nx_ - 1, int(std::floor((b.centre.x + h.x - min_.x) / bucket_)));
  int z0 = std::max(0, int(std::floor((b.centre.z - h.z - min_.z) / bucket_)));
  int z1 = std::min(nz_ - 1, int(std::floor((b.centre.z + h.z - min_.z) / bucket_)));
  // A new number for each query marks the shapes already tested, so one spread over several
  // buckets is tested once and no marks need clearing. Queries write to these marks though const,
  // so one world can't serve two threads at once.
  ++visit_;
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z)
      for (int i : buckets_[std::size_t(x) * nz_ + z]) {
        if (stamp_[i] == visit_) continue;
        stamp_[i] = visit_;
        if (overlaps(b, shapes_[i])) return true;
      }
  return false;
}

// Infinite when there are no shapes.
double CollisionWorld::clearance(Vec2 p) const {
  double best = std::numeric_limits<double>::infinity();
  for (const Shape& s : shapes_) best = std::min(best, distanceTo(s, p));
  return best;
}

}  // namespace bay::levels
