// Rigid-body physics: bodies, colliders, trigger zones, wheels, and the queries game code asks
// (ray and sphere casts). Units: metres, kilograms, seconds; spins in radians per second.
//
// The world steps once per fixed step (0.02 s of game time) after the fixed-step handlers. After
// each step, contact handlers get enter, stay and exit for every pair of colliders that touch
// (collisions) or overlap (triggers): the components of each collider's object and those of its
// rigid body's object, each told about the other collider and its object. A collider that is
// disabled, deactivated or destroyed while touching or inside something produces its exits at
// once, so a trigger always hears an object leave.
#pragma once

#include <cstdint>

#include "platform/colliders.h"
#include "platform/math.h"
#include "platform/physics_types.h"
#include "platform/rigidbody.h"
#include "platform/wheel_collider.h"

namespace bay {

class Object;

struct RaycastHit {
  Vec3 point{0.0f};       // world
  Vec3 normal{0.0f};      // world, the surface's
  float distance = 0.0f;  // along the cast from its origin, metres
  Collider* collider = nullptr;
  Object* object = nullptr;        // the collider's object
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, or nullptr (scenery)
};

struct QueryFilter {
  bool triggers = false;              // also hit trigger colliders
  const Object* ignore = nullptr;     // skip the colliders of this object, its children and its body
  std::uint32_t layers = kAllLayers;  // layerBit()s of the bodies to hit; scenery is Default
};

// Told about every physics step: before the bodies move (after the fixed-step handlers, so it
// sees their inputs) and after. Vehicle controllers drive their wheels here.
class PhysicsStepListener {
public:
  virtual ~PhysicsStepListener() = default;
  virtual void beforePhysicsStep(float /*dt*/) {}
  virtual void afterPhysicsStep(float /*dt*/) {}
};

class Physics {
public:
  virtual ~Physics() = default;
  // The nearest collider along a ray from `origin` in `direction` (any length) within
  // `maxDistance` metres. False if nothing is hit; `hit` may be null.
  virtual bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr,
                       const QueryFilter& filter = {}) = 0;
  // The same for a sphere of `radius` swept along the ray; a sphere that starts inside a
  // collider hits it at distance 0.
  virtual bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr,
                          const QueryFilter& filter = {}) = 0;
  // World gravity, m/s^2 (default 0, -9.81, 0).
  virtual Vec3 gravity() const = 0;
  virtual void setGravity(Vec3 g) = 0;
  // Listeners are called in the order they were added; remove one before it goes.
  virtual void addStepListener(PhysicsStepListener& listener) = 0;
  virtual void removeStepListener(PhysicsStepListener& listener) = 0;
};

}  // namespace bay
