/*
 * Builds the primitive meshes that the builder registry lists, each through a MeshBuilder with one
 * white slot. Apart from the rounded box they ignore size, radius and height, which the renderer
 * applies as a scale.
 */
#include "engine/assets/primitive_meshes.h"

#include <cmath>

#include "platform/mesh_builder.h"
#include "platform/mesh_materials.h"

namespace bay {

std::vector<Material::Defaults> plainSlots(const MeshParams&) { return {matte(Color(1.0f))}; }

namespace {
int segmentsOr(const MeshParams& p, int fallback) { return p.segments > 0 ? p.segments : fallback; }
}  // namespace

MeshData buildBox(const MeshParams& p) {
  MeshBuilder b(plainSlots(p));
  b.box(Vec3(0), Vec3(1));
  return b.finish();
}

MeshData buildCylinder(const MeshParams& p) {
  MeshBuilder b(plainSlots(p));
  b.cylinder(0.5f, -0.5f, 0.5f, segmentsOr(p, 24));
  return b.finish();
}

MeshData buildCone(const MeshParams& p) {
  MeshBuilder b(plainSlots(p));
  b.frustum(0.5f, 0.0f, -0.5f, 0.5f, segmentsOr(p, 24));
  return b.finish();
}

MeshData buildSphere(const MeshParams& p) {
  MeshBuilder b(plainSlots(p));
  int n = segmentsOr(p, 24);
  std::vector<Vec2> profile;
  for (int i = 0; i <= n / 2; ++i) {
    // Runs from the south pole to the north in n / 2 steps: n = 24 gives 13 points, 15 degrees
    // apart.
    float a = -1.5707963f + 3.1415927f * float(i) / float(n / 2);
    profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
  }
  // The rounded pi leaves the cosine slightly off zero, so the ends are put exactly on the axis.
  profile.front().x = profile.back().x = 0.0f;
  b.revolve(profile, n);
  return b.finish();
}

MeshData buildPlane(const MeshParams& p) {
  MeshBuilder b(plainSlots(p));
  b.quad(Vec3(-0.5f, 0, 0.5f), Vec3(0.5f, 0, 0.5f), Vec3(0.5f, 0, -0.5f), Vec3(-0.5f, 0, -0.5f));
  return b.finish();
}

MeshData buildRoundedBox(const MeshParams& p) {
  MeshBuilder b(plainSlots(p));
  // Uses the real size and radius, as this mesh is not scaled afterwards.
  b.roundedBox(Vec3(0), p.size, p.radius, segmentsOr(p, 3));
  return b.finish();
}

}  // namespace bay
