// Keeps a follow camera's line to the car clear: a small sphere swept from the point the camera
// looks at out to the place the view wants stops at the first wall, tree or awning in the way and
// the camera stands just in front of it. It comes in at once (it may never enter anything) and
// goes back out smoothly once the way is clear, so it neither snaps nor shakes along a wall.
// The camera stays on its line of sight, so it still looks at the same point.
#pragma once

#include <limits>

#include "platform/math.h"

namespace bay {

class Object;
class Physics;

class CameraClearance {
public:
  static constexpr float kRadius = 0.35f;      // metres, wider than the camera's near clip
  static constexpr float kNearest = 0.8f;      // metres from the look point, however close the wall
  static constexpr float kEaseOutRate = 2.5f;  // per second, back out towards the wanted place
  static constexpr float kMaxOutSpeed = 8.0f;  // metres per second, however far it has to go

  // Where the camera stands this frame, on the line from `lookPoint` to `wanted`. Only scenery
  // stops it: `car`, triggers and traffic are passed through.
  Vec3 place(Physics& physics, const Object* car, Vec3 lookPoint, Vec3 wanted, float dt);
  // Forgets the last frame's reach: the next place() starts from the wanted place.
  void reset() { reach_ = std::numeric_limits<float>::infinity(); }
  // Metres from the look point the camera stood at the last place().
  float reach() const { return reach_; }

private:
  float reach_ = std::numeric_limits<float>::infinity();
};

}  // namespace bay
