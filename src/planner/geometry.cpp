/*
 * Implements the overlap, distance and containment tests on oriented boxes and discs. Most work by
 * projecting points onto a box's unit axes, which turns a rotated problem into an upright one, so
 * those axes must be perpendicular and of length 1.
 */
#include "planner/geometry.h"

#include <algorithm>

namespace bay::levels {

double wrapAngle(double a) {
  // `fmod` keeps the sign of its input, so a negative remainder needs one more turn. For example
  // 3pi/2 becomes pi/2 here and returns -pi/2, while pi itself returns -pi.
  a = std::fmod(a + kPi, 2.0 * kPi);
  if (a < 0.0) a += 2.0 * kPi;
  return a - kPi;
}

void corners(const Box& b, Vec2 out[4]) {
  Vec2 f = b.along * b.half.z;
  Vec2 l = b.across * b.half.x;
  out[0] = b.centre + f + l;
  out[1] = b.centre - f + l;
  out[2] = b.centre - f - l;
  out[3] = b.centre + f - l;
}

Vec2 aabbHalf(const Shape& s) {
  if (s.isDisc) return {s.disc.radius, s.disc.radius};
  const Box& b = s.box;
  return {b.half.x * std::abs(b.across.x) + b.half.z * std::abs(b.along.x),
          b.half.x * std::abs(b.across.z) + b.half.z * std::abs(b.along.z)};
}

Vec2 centreOf(const Shape& s) { return s.isDisc ? s.disc.centre : s.box.centre; }

namespace {

// Half of a box's extent along a unit axis.
double projectedHalf(const Box& b, Vec2 axis) {
  return b.half.x * std::abs(dot(b.across, axis)) + b.half.z * std::abs(dot(b.along, axis));
}

bool separatedAlong(const Box& a, const Box& b, Vec2 axis) {
  double gap = std::abs(dot(b.centre - a.centre, axis));
  // Strictly greater, so boxes that just touch are not separated and count as overlapping.
  return gap > projectedHalf(a, axis) + projectedHalf(b, axis);
}

// A point in a box's own frame: x across, z along.
Vec2 toLocal(const Box& b, Vec2 p) {
  Vec2 d = p - b.centre;
  return {dot(d, b.across), dot(d, b.along)};
}

}  // namespace

bool overlaps(const Box& a, const Box& b) {
  // Two rectangles are apart exactly when a gap shows along one of their edge directions, so these
  // four axes are enough.
  const Vec2 axes[4] = {a.across, a.along, b.across, b.along};
  for (const Vec2& axis : axes)
    if (separatedAlong(a, b, axis)) return false;
  return true;
}

bool overlaps(const Box& a, const Disc& d) {
  Vec2 p = toLocal(a, d.centre);
  // Clamping gives the box point nearest the disc's centre. A centre inside the box clamps to
  // itself, giving distance 0.
  Vec2 nearest{std::clamp(p.x, -a.half.x, a.half.x), std::clamp(p.z, -a.half.z, a.half.z)};
  return length(p - nearest) <= d.radius;
}

bool overlaps(const Box& a, const Shape& s) { return s.isDisc ? overlaps(a, s.disc) : overlaps(a, s.box); }

double distanceTo(const Shape& s, Vec2 p) {
  if (s.isDisc) return std::max(0.0, length(p - s.disc.centre) - s.disc.radius);
  Vec2 q = toLocal(s.box, p);
  double dx = std::max(0.0, std::abs(q.x) - s.box.half.x);
  double dz = std::max(0.0, std::abs(q.z) - s.box.half.z);
  return std::sqrt(dx * dx + dz * dz);
}

bool contains(const Box& outer, const Box& inner) {
  Vec2 c[4];
  corners(inner, c);
  // Slack for rounding, so a box whose corner lies exactly on the outer edge still counts as
  // inside.
  constexpr double eps = 1e-9;
  for (const Vec2& p : c) {
    Vec2 q = toLocal(outer, p);
    if (std::abs(q.x) > outer.half.x + eps || std::abs(q.z) > outer.half.z + eps) return false;
  }
  return true;
}

}  // namespace bay::levels
