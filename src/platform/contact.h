// What a trigger or collision handler is told about the other party of a contact.
#pragma once

#include "platform/math.h"

namespace bay {

class Object;
class Component;

struct Contact {
  Object* other = nullptr;             // the other collider's object (its name and tag tell what it is)
  Component* otherCollider = nullptr;  // the other collider component, when physics provides one
  Vec3 point{0.0f};                    // world contact point (collisions only)
  Vec3 normal{0.0f};                   // world contact normal, pointing away from the other body
  float impulse = 0.0f;                // impulse of the contact in N*s (collisions only)
};

}  // namespace bay
