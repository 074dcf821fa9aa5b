/*
 * Turns a level into a planning problem and judges the result. Cheap layout checks run first, and
 * a single fault there ends the check before the costly search. Otherwise the planner looks for a
 * drive, and a found one is summarized to work out the least time limit the level needs.
 */
#include "planner/level_checker.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace bay::levels {

double CheckOptions::requiredLimit(double estimatedTime) const {
  // With the default spare values, a 20 s drive needs 20 + 6 + 5 = 31 s and a 30 s drive needs 30
  // + 6 + 6 = 42 s. The share overtakes the fixed time beyond 25 s.
  return estimatedTime + kTwoStarTime + std::max(spareTime, spareShare * estimatedTime);
}

namespace {

std::string metres(double v) {
  std::ostringstream s;
  s.precision(2);
  s << std::fixed << v << " m";
  return s.str();
}

Pose startPose(const Level& level, const CarSpec& car) { return car.rearFromCentre(level.carPos, radians(level.rot)); }

// Testing the corners is enough because both shapes are convex. A corner exactly on the wall's
// inner face is still inside.
bool insideLot(const Box& b, const Lot& lot) {
  Vec2 c[4];
  corners(b, c);
  for (const Vec2& p : c)
    if (std::abs(p.x) > lot.halfSize || std::abs(p.z) > lot.halfSize) return false;
  return true;
}

}  // namespace

ParkProblem problemFor(const Level& level, const Lot& lot, const CarSpec& car, double areaPadding) {
  ParkProblem p;
  for (const Obstacle& o : level.obstacles) p.obstacles.push_back(o.shape());
  for (const Shape& w : lot.walls()) p.obstacles.push_back(w);
  p.start = startPose(level, car);
  p.bay = level.bay.outline();
  p.winCentre = level.bay.centre;
  p.winHalf = kWinHalf;

  // The search keeps to the level's own ground: its pieces and some room round them.
  Vec2 lo = level.carPos, hi = level.carPos;
  // Widens the running bounds to take in a box given by centre and half extents. The lot's walls
  // are not fed in, as they would stretch the area to the whole lot.
  auto grow = [&](Vec2 c, Vec2 h) {
    lo = {std::min(lo.x, c.x - h.x), std::min(lo.z, c.z - h.z)};
    hi = {std::max(hi.x, c.x + h.x), std::max(hi.z, c.z + h.z)};
  };
  grow(level.bay.centre, aabbHalf(Shape::of(p.bay)));
  for (const Obstacle& o : level.obstacles) {
    Shape s = o.shape();
    grow(centreOf(s), aabbHalf(s));
  }
  double h = lot.halfSize;
  // Padding is cut off at the lot's edge, so with a half size of 60 a piece reaching x = 58 and 5
  // m of padding stop at 60, not 63.
  p.areaMin = {std::max(-h, lo.x - areaPadding), std::max(-h, lo.z - areaPadding)};
  p.areaMax = {std::min(h, hi.x + areaPadding), std::min(h, hi.z + areaPadding)};
  return p;
}

std::vector<std::string> layoutProblems(const Level& level, const Lot& lot, const CheckOptions& options) {
  std::vector<std::string> out;
  const CarSpec& car = options.car;
  Pose start = startPose(level, car);
  Box body = car.body(start, options.planner.margin);
  if (!insideLot(body, lot))
    out.push_back("carPos: the car's body (with its " + metres(options.planner.margin) +
                  " margin) reaches past the lot's wall");
  for (const Obstacle& o : level.obstacles)
    if (overlaps(body, o.shape()))
      out.push_back("carPos: the car starts touching obstacles[" + std::to_string(o.entry) + "] (" +
                    kindInfo(o.kind).name + " at " + metres(o.position.x) + ", " + metres(o.position.z) +
                    ") within its " + metres(options.planner.margin) + " margin");
  const Bay& bay = level.bay;
  // Compares the bare car without the planner's margin, so a bay of exactly the car's size passes.
  if (bay.size.x < car.width || bay.size.z < car.length)
    out.push_back("bay.size: " + metres(bay.size.x) + " x " + metres(bay.size.z) + " can't hold the car (" +
                  metres(car.width) + " x " + metres(car.length) + ")");
  if (!insideLot(bay.outline(), lot)) out.push_back("bay: the outline reaches past the lot's wall");
  return out;
}

LevelReport checkLevel(const Level& level, const Lot& lot, const CheckOptions& options) {
  LevelReport r;
  r.index = level.index;
  r.title = level.title;
  r.timer = level.timer;
  r.problems = layoutProblems(level, lot, options);
  // The plan and summary keep their defaults here, and `requiredTimer` stays 0. That value means
  // nothing unless `found()` holds, which is why `passes()` asks that first.
  if (!r.problems.empty()) return r;
  ParkProblem problem = problemFor(level, lot, options.car, options.planner.areaPadding);
  r.plan = planPath(problem, options.car, options.driver, options.planner);
  if (r.plan.status == PlanStatus::found) {
    r.summary = summarize(r.plan.path.moves, options.car, options.driver);
    r.requiredTimer = options.requiredLimit(r.summary.estimatedTime);
  }
  return r;
}

}  // namespace bay::levels
