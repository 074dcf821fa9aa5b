/*
 * Follows a list of moves from a start pose, with advance as the one place where the geometry of a
 * move is worked out. The other functions chain it from move to move, or need only the lengths and
 * curvatures. Direction is the sign of a move's length, and moves of zero length never count as a
 * change of direction.
 */
#include "planner/drive_path.h"

#include <algorithm>
#include <cmath>

namespace bay::levels {

namespace {

int directionOf(const Move& m) { return m.length > 0.0 ? 1 : (m.length < 0.0 ? -1 : 0); }

}  // namespace

Pose advance(const Pose& p, double curvature, double length) {
  if (std::abs(curvature) < 1e-12) {
    Vec2 f = forwardOf(p.heading);
    return {p.x + f.x * length, p.z + f.z * length, p.heading};
  }
  // The position is the integral of (sin h, cos h) along the arc. From heading 0, curvature 0.2
  // over 5 m turns 1 radian and ends near x 2.30, z 4.21. Near zero curvature this would divide by
  // almost nothing, hence the straight case above.
  double h1 = p.heading + curvature * length;
  return {p.x + (std::cos(p.heading) - std::cos(h1)) / curvature,
          p.z + (std::sin(h1) - std::sin(p.heading)) / curvature, wrapAngle(h1)};
}

Pose endOf(const DrivePath& path) {
  Pose p = path.start;
  for (const Move& m : path.moves) p = advance(p, m.curvature, m.length);
  return p;
}

std::vector<Move> merged(const std::vector<Move>& moves) {
  std::vector<Move> out;
  for (const Move& m : moves) {
    // Dropping empty moves first lets the moves on either side of them join.
    if (m.length == 0.0) continue;
    if (!out.empty() && directionOf(out.back()) == directionOf(m) &&
        std::abs(out.back().curvature - m.curvature) < 1e-12)
      out.back().length += m.length;
    else
      out.push_back(m);
  }
  return out;
}

std::vector<Pose> samplePoses(const DrivePath& path, double spacing) {
  std::vector<Pose> out{path.start};
  Pose p = path.start;
  for (const Move& m : path.moves) {
    int n = std::max(1, int(std::ceil(std::abs(m.length) / spacing)));
    // Each sample is worked out from the start of the move, so rounding doesn't build up. A 5 m
    // move at 2 m spacing gives three steps of 1.67 m.
    for (int i = 1; i <= n; ++i) out.push_back(advance(p, m.curvature, m.length * i / n));
    p = out.back();
  }
  return out;
}

std::vector<Pose> turningPoints(const DrivePath& path) {
  std::vector<Pose> out;
  Pose p = path.start;
  int dir = 0;
  for (const Move& m : path.moves) {
    int d = directionOf(m);
    if (d != 0 && d != dir) {
      // The first real move sets the direction without a stop. Forwards, backwards, forwards gives
      // two stops and the end.
      if (dir != 0) out.push_back(p);
      dir = d;
    }
    p = advance(p, m.curvature, m.length);
  }
  out.push_back(p);
  return out;
}

PathSummary summarize(const std::vector<Move>& moves, const CarSpec& car, const DriverModel& driver) {
  PathSummary s;
  int dir = 0;
  for (const Move& m : moves) {
    int d = directionOf(m);
    if (d == 0) continue;
    if (dir != 0 && d != dir) ++s.directionChanges;
    dir = d;
    // The centre sweeps a wider circle than the rear axle.
    double k = m.curvature * car.centreAhead();
    // At a 4.6 m radius with the centre 1.35 m ahead, the centre travels about 4 % further than
    // the axle.
    double len = std::abs(m.length) * std::sqrt(1.0 + k * k);
    (d > 0 ? s.forwardLength : s.reverseLength) += len;
  }
  s.length = s.forwardLength + s.reverseLength;
  s.estimatedTime = s.forwardLength / driver.forwardSpeed + s.reverseLength / driver.reverseSpeed +
                    s.directionChanges * driver.directionChangeTime;
  return s;
}

}  // namespace bay::levels
