// Bullet shapes for collider components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/colliders.h"

namespace bay {

// A collider's shape, scaled, centred on its object (`center` is applied by the caller), or
// nullptr with `error` saying why (bad sizes, too few hull points, bad triangle indices).
// `extra` receives what the shape refers to and must outlive it (a mesh's triangles).
std::unique_ptr<btCollisionShape> makeShape(const Collider& c, Vec3 scale,
                                            std::vector<std::unique_ptr<btStridingMeshInterface>>& extra,
                                            std::string& error);

}  // namespace bay
