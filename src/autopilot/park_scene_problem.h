// A Park level as the planner sees it, read from the running gameplay scene rather than from the
// level file: what the player meets is what gets planned round. The car's measurements come
// from its collider and wheels, its start from where it stands, the bay from the `finish`
// object and its painted outline, and every collider of an object tagged "engel" is an
// obstacle (touching one loses the level), the lot's wall and parked cars included.
#pragma once

#include <string>

#include "planner/level_checker.h"
#include "planner/path_planner.h"

namespace bay {

class Object;
class Scene;
class VehicleController;

// The planner's car: footprint, axles and turning radius.
using CarModel = decltype(levels::CheckOptions::car);

// The car's footprint and axles; its turning radius is left at the planner's (wider than the
// car's full lock, so the driver has lock to spare for corrections).
CarModel carModelOf(const Object& car, const VehicleController& controller);

// The car's rear-axle pose now: the middle of its wheels that do not steer.
levels::Pose rearAxleOf(const Object& car, const VehicleController& controller);

// The problem of the level built in `scene`: obstacles, start, bay and win square (`winHalf`,
// the manager's half-width). Returns "" or what is missing.
std::string parkProblemOf(Scene& scene, const Object& car, const CarModel& model, double winHalf,
                          levels::ParkProblem& out);

}  // namespace bay
