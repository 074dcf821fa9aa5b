// Which pairs of collision objects meet, for a driving game: scenery stops cars, traffic cars
// pass through each other, triggers notice whatever moves, and nothing tests two things that
// can't move against each other.
#pragma once

#include "platform/physics_types.h"

namespace bay {

class Rigidbody;

enum class Motion { Static, Kinematic, Dynamic };

struct FilterInfo {
  Motion motion = Motion::Static;
  PhysicsLayer layer = PhysicsLayer::Default;  // scenery counts as Default
  bool trigger = false;
  const Rigidbody* owner = nullptr;  // the body the shape belongs to (a trigger on a body's child too)
};

bool shouldMeet(const FilterInfo& a, const FilterInfo& b);

}  // namespace bay
