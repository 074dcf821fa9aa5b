/*
 * Builds the Bullet shape for a collider, with the object's scale worked into its dimensions.
 * makeShape picks the branch by the collider's dynamic type and checks the input before building;
 * bad input gives null and a message in error. A mesh shape only points at its triangle data,
 * which goes to the caller through extra and must outlive the shape.
 */
#include "engine/physics/shape_factory.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_convert.h"

namespace bay {

namespace {

// Bullet adds the margin around a hull's points, so a value below its default of 0.04 keeps the
// shape closer to them.
constexpr float kHullMargin = 0.01f;

float along(Vec3 v, Axis a) { return a == Axis::X ? v.x : a == Axis::Y ? v.y : v.z; }
// The larger of the two scales across the axis, because these shapes stay round and can't be
// stretched into an ellipse.
float across(Vec3 v, Axis a) {
  return a == Axis::X ? std::max(v.y, v.z) : a == Axis::Y ? std::max(v.x, v.z) : std::max(v.x, v.y);
}

// Points equal to the first, or in line with the first two distinct ones, are passed over until
// three make a plane. That one plane settles it: if every point lies in it, no other choice of
// three could do better. For (0,0,0), (1,0,0), (0,1,0) and (0,0,1) the normal is z, and the last
// point is 1 away from the plane.
bool spansSpace(const std::vector<Vec3>& p) {
  // Some point off the line of the first two, then some point off their plane.
  for (std::size_t i = 1; i < p.size(); ++i) {
    Vec3 e1 = p[i] - p[0];
    if (glm::length(e1) < 1e-5f) continue;
    for (std::size_t j = 1; j < p.size(); ++j) {
      Vec3 n = glm::cross(e1, p[j] - p[0]);
      if (glm::length(n) < 1e-8f) continue;
      n = glm::normalize(n);
      for (const Vec3& q : p)
        if (std::fabs(glm::dot(q - p[0], n)) > 1e-4f) return true;
      return false;
    }
    return false;
  }
  return false;
}

std::unique_ptr<btCollisionShape> hull(const ConvexHullCollider& c, Vec3 scale, std::string& error) {
  // Judged on the points before scaling, so the tolerances are in the collider's own units.
  if (c.points.size() < 4 || !spansSpace(c.points)) {
    error = "\"points\": a convex hull needs at least 4 points that are not all in one plane";
    return nullptr;
  }
  auto shape = std::make_unique<btConvexHullShape>();
  // The false puts off the bounds, which are then computed once after the last point instead of
  // for each one.
  for (Vec3 p : c.points) shape->addPoint(toBt(p * scale), false);
  shape->recalcLocalAabb();
  shape->setMargin(kHullMargin);
  shape->initializePolyhedralFeatures();  // whole-face contacts: resting hulls don't rock
  return shape;
}

std::unique_ptr<btCollisionShape> mesh(const MeshCollider& c, Vec3 scale,
                                       std::vector<std::unique_ptr<btStridingMeshInterface>>& extra,
                                       std::string& error) {
  const auto& t = c.triangles;
  if (t.empty() || t.size() % 3 != 0) {
    error = "\"triangles\": expected three vertex indices per triangle, found " + std::to_string(t.size()) + " indices";
    return nullptr;
  }
  // Every index is checked before the loop below uses it to read a vertex. The message names the
  // value and its position in the list.
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i] < 0 || std::size_t(t[i]) >= c.vertices.size()) {
      error = "\"triangles\": index " + std::to_string(t[i]) + " (item " + std::to_string(i) + ") is not one of the " +
              std::to_string(c.vertices.size()) + " vertices";
      return nullptr;
    }
  // 32-bit indices, so large meshes aren't limited to what 16 bits can number, and three floats
  // per vertex.
  auto tris = std::make_unique<btTriangleMesh>(true, false);
  for (std::size_t i = 0; i < t.size(); i += 3)
    tris->addTriangle(toBt(c.vertices[t[i]] * scale), toBt(c.vertices[t[i + 1]] * scale),
                      toBt(c.vertices[t[i + 2]] * scale), false);
  auto shape = std::make_unique<btBvhTriangleMeshShape>(tris.get(), true);
  // Moving the owner doesn't move the mesh itself, so the pointer the shape just took stays good.
  extra.push_back(std::move(tris));
  return shape;
}

}  // namespace

std::unique_ptr<btCollisionShape> makeShape(const Collider& c, Vec3 scale,
                                            std::vector<std::unique_ptr<btStridingMeshInterface>>& extra,
                                            std::string& error) {
  auto positive = [&](float v, const char* field) {
    // NaN fails the first comparison and infinity the second, so neither reaches Bullet; a zero or
    // negative scale is caught here too.
    if (v > 0.0f && std::isfinite(v)) return true;
    error = std::string("\"") + field + "\": must be above 0 (after the object's scale)";
    return false;
  };
  if (auto* b = dynamic_cast<const BoxCollider*>(&c)) {
    // Bullet's box takes half extents: size 2 at scale 3 gives 3.
    Vec3 half = 0.5f * b->size * scale;
    if (!positive(half.x, "size") || !positive(half.y, "size") || !positive(half.z, "size")) return nullptr;
    auto box = std::make_unique<btBoxShape>(toBt(half));
    box->initializePolyhedralFeatures();
    return box;
  }
  if (auto* s = dynamic_cast<const SphereCollider*>(&c)) {
    float r = s->radius * std::max({scale.x, scale.y, scale.z});
    if (!positive(r, "radius")) return nullptr;
    return std::make_unique<btSphereShape>(r);
  }
  if (auto* k = dynamic_cast<const CapsuleCollider*>(&c)) {
    float r = k->radius * across(scale, k->direction);
    float h = k->height * along(scale, k->direction);
    if (!positive(r, "radius") || !positive(h, "height")) return nullptr;
    // Height 2 with radius 0.5 leaves a middle of 1. Height 0.8 with the same radius leaves 0, a
    // sphere that is taller than the height asked for.
    float mid = std::max(0.0f, h - 2.0f * r);  // Bullet's height excludes the caps
    switch (k->direction) {
      case Axis::X: return std::make_unique<btCapsuleShapeX>(r, mid);
      case Axis::Y: return std::make_unique<btCapsuleShape>(r, mid);
      case Axis::Z: return std::make_unique<btCapsuleShapeZ>(r, mid);
    }
  }
  if (auto* y = dynamic_cast<const CylinderCollider*>(&c)) {
    float r = y->radius * across(scale, y->direction);
    // Half the height, as Bullet takes half extents for each axis: height 2 and radius 0.5 along X
    // become (1, 0.5, 0.5).
    float h = 0.5f * y->height * along(scale, y->direction);
    if (!positive(r, "radius") || !positive(h, "height")) return nullptr;
    switch (y->direction) {
      case Axis::X: return std::make_unique<btCylinderShapeX>(btVector3(h, r, r));
      case Axis::Y: return std::make_unique<btCylinderShape>(btVector3(r, h, r));
      case Axis::Z: return std::make_unique<btCylinderShapeZ>(btVector3(r, r, h));
    }
  }
  if (auto* h = dynamic_cast<const ConvexHullCollider*>(&c)) return hull(*h, scale, error);
  if (auto* m = dynamic_cast<const MeshCollider*>(&c)) return mesh(*m, scale, extra, error);
  error = "not a shape the physics knows";
  return nullptr;
}

}  // namespace bay
