// The player's car as the level checker sees it, and how a careful player drives it.
#pragma once

#include "planner/geometry.h"

namespace bay::levels {

// A compact hatchback. Poses of the car are of its rear-axle centre, about which it turns; the
// game places the car by the centre of its body, `centreAhead` further forward.
struct CarSpec {
  double length = 4.1;
  double width = 1.75;  // without the mirrors
  double wheelbase = 2.55;
  double frontOverhang = 0.85;
  double rearOverhang = 0.70;
  double turnRadius = 4.6;  // smallest radius of the rear-axle centre at full lock

  double centreAhead() const { return (wheelbase + frontOverhang - rearOverhang) / 2.0; }
  Vec2 centreOf(const Pose& rear) const { return rear.position() + forwardOf(rear.heading) * centreAhead(); }
  Pose rearFromCentre(Vec2 centre, double heading) const {
    Vec2 r = centre - forwardOf(heading) * centreAhead();
    return {r.x, r.z, heading};
  }
  // The body's footprint grown by `margin` on every side.
  Box body(const Pose& rear, double margin = 0.0) const {
    return {centreOf(rear), {width / 2.0 + margin, length / 2.0 + margin}, rear.heading};
  }
};

// Average speeds of a careful player, measured at the car's centre, and the time lost stopping
// and changing gear between forwards and reverse.
struct DriverModel {
  double forwardSpeed = 2.5;
  double reverseSpeed = 1.5;
  double directionChangeTime = 2.0;
};

}  // namespace bay::levels
