// City pieces the boxes can't make: the road surface of a bend or a roundabout's ring, the
// roundabout's raised island, and a park bench.
#include <algorithm>
#include <cmath>

#include "art/builders.h"
#include "platform/mesh_builder.h"

namespace bay {

namespace {
constexpr float kPi = 3.14159265358979f;

// A point `r` from the origin at heading-angle `deg` (0 towards +Z, 90 towards +X), at height y.
Vec3 around(float r, float deg, float y) {
  const float a = deg * kPi / 180.0f;
  return {r * std::sin(a), y, r * std::cos(a)};
}
}  // namespace

SlotList roadArcSlots(const MeshParams&) {
  // The texture carries the asphalt's colour, as on the boxes the straight roads are made of.
  Material::Defaults d = matte(Color(1.0f));
  d.texture = "asphalt";
  return {d};
}

MeshData buildRoadArc(const MeshParams& p) {
  // Flat, facing up: a ring `size.x` wide round the circle of `radius` (its centreline), from
  // heading-angle 0 (+Z) through `count` degrees towards +X; 360 closes it. A chord every
  // `segments`-th of the sweep, or about every 3 m of the outer edge.
  MeshBuilder b(roadArcSlots(p));
  const float r = p.radius, half = p.size.x / 2;
  const float r0 = std::max(0.0f, r - half), r1 = r + half;
  const float sweep = float(std::clamp(p.count, 1, 360));
  const int n = p.segments > 0 ? p.segments : std::max(4, int(std::ceil(sweep * kPi / 180.0f * r1 / 3.0f)));
  for (int i = 0; i < n; ++i) {
    const float a0 = sweep * i / n, a1 = sweep * (i + 1) / n;
    // Counter-clockwise seen from above (+Y), where the sweep turns clockwise.
    b.quad(around(r0, a0, 0), around(r1, a0, 0), around(r1, a1, 0), around(r0, a1, 0));
  }
  return b.finish();
}

SlotList roundaboutIslandSlots(const MeshParams&) {
  Material::Defaults kerb = matte(Color(1.0f));
  kerb.texture = "kerb";
  kerb.tiling = Vec2(0.5f, 1.0f);
  Material::Defaults grass = matte(palette::hex(0x6AA84F));
  grass.texture = "grass";
  return {kerb, grass, matte(palette::hex(0xB8B4AC))};
}

MeshData buildRoundaboutIsland(const MeshParams& p) {
  // A raised disc of `radius`: a striped kerb ring 25 cm high, grass inside it and a concrete
  // apron round its foot that the lorries may mount.
  MeshBuilder b(roundaboutIslandSlots(p));
  const float r = std::max(p.radius, 1.5f);
  const int seg = std::max(24, int(r * 4));
  b.slot(2);
  b.tube(r, r - 0.9f, 0.0f, 0.06f, seg);
  b.slot(0);
  b.tube(r - 0.9f, r - 1.2f, 0.0f, 0.25f, seg);
  b.slot(1);
  b.cylinder(r - 1.2f, 0.0f, 0.22f, seg);
  return b.finish();
}

SlotList benchSlots(const MeshParams&) {
  return {matte(palette::hex(0x9C6B3F)), glossy(palette::hex(0x3A3D42), 0.35f)};
}

MeshData buildBench(const MeshParams& p) {
  // 1.8 m long along X, the seat facing +Z: slats on two cast frames.
  MeshBuilder b(benchSlots(p));
  b.slot(1);
  for (float x : {-0.7f, 0.7f}) {
    b.box({x, 0.22f, 0.0f}, {0.08f, 0.44f, 0.45f});
    b.box({x, 0.62f, -0.2f}, {0.08f, 0.4f, 0.06f});
  }
  b.slot(0);
  for (float z : {-0.15f, 0.0f, 0.15f}) b.box({0.0f, 0.46f, z}, {1.8f, 0.04f, 0.12f});
  for (float y : {0.62f, 0.76f}) b.box({0.0f, y, -0.22f}, {1.8f, 0.1f, 0.04f});
  return b.finish();
}

}  // namespace bay
