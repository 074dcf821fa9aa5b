// Maths types of the game world: glm vectors and quaternions.
// The world is right-handed with +Y up; a heading of 0 faces +Z and a positive heading turns
// counter-clockwise seen from above (towards +X). Angles in the game's API are degrees.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bay {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // red, green, blue, alpha in 0..1

// Rotation from Euler angles in degrees, applied about Z, then X, then Y (roll, pitch, heading).
Quat quatFromEuler(Vec3 degrees);
// Euler angles in degrees (each in 0..360) that quatFromEuler turns back into q.
Vec3 eulerFromQuat(Quat q);
// A rotation by `degrees` about the vertical axis only.
Quat headingRotation(float degrees);
// From `from` towards `to` degrees along the shorter way round, by t (clamped to 0..1) of the way.
float lerpAngle(float from, float to, float t);

}  // namespace bay
