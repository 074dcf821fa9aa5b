// glm and Bullet values, one into the other.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/math.h"

namespace bay {

// The overloads are picked by argument type, so positions, rotations and whole poses convert under
// one name.
inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }
inline Vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Quat's constructor takes w first where Bullet's takes it last; mixing the orders up compiles but
// gives a wrong rotation.
inline Quat toGlm(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace bay
