// Where the navigation arrow goes for a target the camera may not see: the target's bearing on
// the ground from the car, against the camera's heading (0 ahead on the screen, 90 right, 180
// behind), and the point that lies that way from the centre on the edge of the view's free middle:
// an ellipse inset from the screen's sides and ends, clear of the controls in the corners
// (screen pixels, origin bottom left). The bearing is taken from the car, not the camera:
// the player asks which way to drive, and a chase camera stands metres behind the car.
#pragma once

#include "platform/math.h"

namespace bay {

class Camera;

struct EdgeArrowPlacement {
  bool offScreen = false;  // the target is behind the camera or off the screen
  float bearing = 0.0f;    // degrees, clockwise from straight ahead, -180..180
  Vec2 at{0.0f};           // the arrow's centre on the ellipse, screen pixels
};

// The bearing of `target` seen from `from` facing along `forward` with `right` to its right,
// all flattened onto the ground.
float groundBearing(Vec3 from, Vec3 forward, Vec3 right, Vec3 target);

// Where a ray from the centre of `screen` at `bearing` (0 up, 90 right) meets the ellipse inset
// by `inset` from the sides (x) and the top and bottom (y).
Vec2 edgePoint(float bearing, Vec2 screen, Vec2 inset);

EdgeArrowPlacement placeEdgeArrow(const Camera& camera, Vec3 from, Vec3 target, Vec2 screen, Vec2 inset);

}  // namespace bay
