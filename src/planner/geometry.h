// Ground-plane geometry of Park levels: poses, boxes, discs and their overlap and distance tests.
// The ground is the world's x-z plane seen from above. A heading of 0 faces +Z and a positive
// heading turns counter-clockwise, from +Z towards +X; headings here are in radians.
#pragma once

#include <cmath>

namespace bay::levels {

constexpr double kPi = 3.14159265358979323846;

inline double radians(double degrees) { return degrees * kPi / 180.0; }
inline double degrees(double radians) { return radians * 180.0 / kPi; }
// An angle folded into [-pi, pi).
double wrapAngle(double a);

struct Vec2 {
  double x = 0.0;
  double z = 0.0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.z + b.z}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.z - b.z}; }
inline Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.z * s}; }
inline double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.z * b.z; }
inline double length(Vec2 a) { return std::sqrt(dot(a, a)); }

// The unit vector a heading faces, and the one to its left (the way a positive turn goes).
inline Vec2 forwardOf(double heading) { return {std::sin(heading), std::cos(heading)}; }
inline Vec2 leftOf(double heading) { return {std::cos(heading), -std::sin(heading)}; }

struct Pose {
  double x = 0.0;
  double z = 0.0;
  double heading = 0.0;
  Vec2 position() const { return {x, z}; }
};

// A rectangle: `half.x` across its heading (local X), `half.z` along it (local Z). Its axes are
// kept, as the overlap tests use them again and again.
struct Box {
  Vec2 centre;
  Vec2 half;
  double heading = 0.0;
  Vec2 across{1.0, 0.0};  // leftOf(heading)
  Vec2 along{0.0, 1.0};   // forwardOf(heading)

  Box() = default;
  Box(Vec2 c, Vec2 h, double heading_)
      : centre(c), half(h), heading(heading_), across(leftOf(heading_)), along(forwardOf(heading_)) {}
  // With the axes already known: `cosH` and `sinH` of the heading.
  Box(Vec2 c, Vec2 h, double heading_, double cosH, double sinH)
      : centre(c), half(h), heading(heading_), across{cosH, -sinH}, along{sinH, cosH} {}
};

struct Disc {
  Vec2 centre;
  double radius = 0.0;
};

// An obstacle's footprint: a box or a disc.
struct Shape {
  bool isDisc = false;
  Box box;
  Disc disc;
  static Shape of(const Box& b) { return {false, b, {}}; }
  static Shape of(const Disc& d) { return {true, {}, d}; }
};

// Corners of a box, counter-clockwise seen from above starting front-left.
void corners(const Box& b, Vec2 out[4]);
// Half extents of the axis-aligned box around a shape.
Vec2 aabbHalf(const Shape& s);
Vec2 centreOf(const Shape& s);

// Touching counts as overlapping: a car that grazes a cone has hit it.
bool overlaps(const Box& a, const Box& b);
bool overlaps(const Box& a, const Disc& d);
bool overlaps(const Box& a, const Shape& s);
// Distance from a point to a shape, 0 inside it.
double distanceTo(const Shape& s, Vec2 p);
// Whether `inner` lies wholly within `outer`.
bool contains(const Box& outer, const Box& inner);

}  // namespace bay::levels
