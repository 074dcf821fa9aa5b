/*
 * Answers where the car may stand and what a drive costs. A pose is turned from the rear reference
 * point to the body centre, refused if that centre is off the grid, then passed through a cheap
 * clearance lookup before the exact box test against the world. Whole drives are checked by
 * sampling poses along their moves, and priced move by move in seconds.
 */
#include "planner/drive_space.h"

#include <cmath>

#include "planner/path_planner.h"

namespace bay::levels {

DriveSpace::DriveSpace(const ParkProblem& problem, const CarSpec& car, double margin, double gridCell)
    : car_(car),
      world_(problem.obstacles, problem.areaMin - Vec2{4.0, 4.0}, problem.areaMax + Vec2{4.0, 4.0}),
      grid_(problem, world_, gridCell, car.width / 2.0 + margin),
      bodyHalf_{car.width / 2.0 + margin, car.length / 2.0 + margin},
      discRadius_(length(Vec2{bodyHalf_.x, bodyHalf_.z / 3.0})) {}

bool DriveSpace::free(const Pose& rear) const { return free(rear, std::cos(rear.heading), std::sin(rear.heading)); }

bool DriveSpace::free(const Pose& rear, double cosH, double sinH) const {
  Vec2 c{rear.x + sinH * car_.centreAhead(), rear.z + cosH * car_.centreAhead()};
  if (!grid_.inside(c)) return false;
  // Quick yes: three discs along the body cover it, each clear of everything.
  Vec2 third = Vec2{sinH, cosH} * (bodyHalf_.z * 2.0 / 3.0);
  // Each disc circumscribes one third of the padded body, so the three together cover it. Failing
  // this proves nothing, as the discs bulge past the body, and the exact test below then decides.
  if (grid_.clearance(c) > discRadius_ && grid_.clearance(c + third) > discRadius_ &&
      grid_.clearance(c - third) > discRadius_)
    return true;
  return !world_.hits(Box(c, bodyHalf_, rear.heading, cosH, sinH));
}

bool DriveSpace::clear(const Pose& from, const std::vector<Move>& moves, double spacing) const {
  Pose p = from;
  for (const Move& m : moves) {
    // Rounded up so samples are never further apart than `spacing`: 1.0 m at 0.3 gives 4 steps of
    // 0.25 m. The minimum of 1 still tests a move of length 0. The starting pose itself is not
    // tested.
    int n = std::max(1, int(std::ceil(std::abs(m.length) / spacing)));
    for (int i = 1; i <= n; ++i)
      if (!free(advance(p, m.curvature, m.length * i / n))) return false;
    p = advance(p, m.curvature, m.length);
  }
  return true;
}

namespace {
int directionOf(const Move& m) { return m.length > 0.0 ? 1 : -1; }
}  // namespace

double DriveCost::of(int fromDirection, double fromCurvature, const Move& m) const {
  int direction = directionOf(m);
  double k = m.curvature * car.centreAhead();
  double speed = direction > 0 ? driver.forwardSpeed : driver.reverseSpeed;
  // In a curve the body centre travels further than the rear point: with k = 0.3 the factor is
  // about 1.044.
  double cost = std::abs(m.length) * std::sqrt(1.0 + k * k) / speed;
  if (fromDirection != 0 && direction != fromDirection) cost += driver.directionChangeTime;
  if (fromDirection != 0 && std::abs(m.curvature - fromCurvature) > 1e-9) cost += steerChangeCost;
  return cost;
}

double DriveCost::of(int fromDirection, double fromCurvature, const std::vector<Move>& moves, const Move* next) const {
  double cost = 0.0;
  for (const Move& m : moves) {
    cost += of(fromDirection, fromCurvature, m);
    fromDirection = directionOf(m);
    fromCurvature = m.curvature;
  }
  // Subtracting `next` priced as a plain continuation of itself cancels its driving time and
  // leaves just the penalties for changing into it.
  if (next) cost += of(fromDirection, fromCurvature, *next) - of(directionOf(*next), next->curvature, *next);
  return cost;
}

}  // namespace bay::levels
