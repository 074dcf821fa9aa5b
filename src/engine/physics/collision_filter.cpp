/*
 * Decides a pair by elimination: same owner first, then triggers, then pairs without a dynamic
 * side, then traffic against traffic; whatever is left meets.
 */
#include "engine/physics/collision_filter.h"

namespace bay {

bool shouldMeet(const FilterInfo& a, const FilterInfo& b) {
  // Two null owners don't count as the same owner.
  if (a.owner && a.owner == b.owner) return false;  // a body's own trigger
  if (a.trigger || b.trigger) {
    if (a.trigger && b.trigger) return false;
    const FilterInfo& other = a.trigger ? b : a;
    return other.motion != Motion::Static;
  }
  if (a.motion != Motion::Dynamic && b.motion != Motion::Dynamic) return false;
  if (a.layer == PhysicsLayer::Traffic && b.layer == PhysicsLayer::Traffic) return false;
  return true;
}

}  // namespace bay
