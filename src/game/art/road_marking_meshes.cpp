// Paint on the ground (bay lines, outlines, road markings), lifted 1 cm and drawn as decals, and
// the floating marker over a target bay.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "art/builders.h"
#include "platform/mesh_builder.h"

namespace bay {

namespace {

constexpr float kLift = 0.01f;
constexpr float kLine = 0.12f;

Material::Defaults paint(Color c) {
  Material::Defaults d = matte(c);
  d.texture = "paint";
  return d;
}

// Paint geometry and, per vertex, its spread across the line it belongs to (see MeshData).
struct Paint {
  MeshBuilder b;
  std::vector<Vec2> spread;
  MeshData finish() {
    MeshData m = b.finish(true);
    m.spread = std::move(spread);
    return m;
  }
};

// A painted rectangle on the ground from (x0, z0) to (x1, z1); texture coordinates in metres.
// It is a line along its longer side.
void strip(Paint& p, float x0, float z0, float x1, float z1) {
  MeshBuilder& b = p.b;
  Vec3 n(0, 1, 0);
  const bool alongZ = std::abs(z1 - z0) >= std::abs(x1 - x0);
  const Vec2 across = alongZ ? Vec2((x1 - x0) / 2, 0) : Vec2(0, (z1 - z0) / 2);
  std::uint32_t a = b.vertex({x0, kLift, z1}, n, {x0, z1}), c = b.vertex({x1, kLift, z1}, n, {x1, z1});
  std::uint32_t d = b.vertex({x1, kLift, z0}, n, {x1, z0}), e = b.vertex({x0, kLift, z0}, n, {x0, z0});
  p.spread.insert(p.spread.end(), {alongZ ? -across : across, across, alongZ ? across : -across, -across});
  b.triangle(a, c, d);
  b.triangle(a, d, e);
}

}  // namespace

std::vector<Material::Defaults> whitePaintSlots(const MeshParams&) { return {paint(palette::hex(0xF2F2F2))}; }
std::vector<Material::Defaults> greenPaintSlots(const MeshParams&) { return {paint(palette::hex(0x39D353))}; }
std::vector<Material::Defaults> markerSlots(const MeshParams&) {
  return {glowing(palette::hex(0x39D353), palette::hex(0x1F7A2E))};
}

MeshData buildBayLines(const MeshParams& p) {
  // `count` bays side by side along X, each size.x wide and size.z deep, open towards +Z.
  Paint b{MeshBuilder(whitePaintSlots(p)), {}};
  const float w = p.size.x, d = p.size.z, total = w * p.count;
  for (int i = 0; i <= p.count; ++i) {
    float x = -total / 2 + w * i;
    strip(b, x - kLine / 2, -d / 2, x + kLine / 2, d / 2);
  }
  strip(b, -total / 2 - kLine / 2, -d / 2 - kLine, total / 2 + kLine / 2, -d / 2);
  return b.finish();
}

MeshData buildBayOutline(const MeshParams& p) {
  Paint b{MeshBuilder(greenPaintSlots(p)), {}};
  const float w = p.size.x / 2, d = p.size.z / 2, t = 0.16f;
  strip(b, -w, -d, w, -d + t);
  strip(b, -w, d - t, w, d);
  strip(b, -w, -d + t, -w + t, d - t);
  strip(b, w - t, -d + t, w, d - t);
  return b.finish();
}

MeshData buildMarking(const MeshParams& p) {
  // Along +Z: size.x wide, size.z long. Styles: solid line, dashed line, arrow, zebra crossing.
  Paint b{MeshBuilder(whitePaintSlots(p)), {}};
  const float w = p.size.x / 2, l = p.size.z / 2;
  switch (p.style) {
    case 0: strip(b, -w, -l, w, l); break;
    case 1:
      for (float z = -l; z < l; z += 4.0f) strip(b, -w, z, w, std::min(z + 2.0f, l));
      break;
    case 2: {  // an arrow pointing +Z: shaft and head
      const float head = std::min(l, w * 1.6f);
      strip(b, -w * 0.3f, -l, w * 0.3f, l - head);
      Vec3 n(0, 1, 0);
      std::uint32_t a = b.b.vertex({-w, kLift, l - head}, n, {-w, l - head});
      std::uint32_t c = b.b.vertex({w, kLift, l - head}, n, {w, l - head});
      std::uint32_t tip = b.b.vertex({0, kLift, l}, n, {0, l});
      b.spread.insert(b.spread.end(), 3, Vec2(0.0f));  // a shape, not a line
      b.b.triangle(a, c, tip);
      break;
    }
    default:  // zebra stripes across the length
      for (float x = -w; x + 0.25f <= w; x += 1.0f) strip(b, x, -l, std::min(x + 0.5f, w), l);
      break;
  }
  return b.finish();
}

MeshData buildMarker(const MeshParams& p) {
  // A chevron arrow pointing down, 0.9 m tall, its tip at the origin.
  MeshBuilder b(markerSlots(p));
  const std::vector<Vec2> arrow = {{0.0f, 0.0f},   {0.42f, 0.45f},  {0.18f, 0.45f}, {0.18f, 0.9f},
                                   {-0.18f, 0.9f}, {-0.18f, 0.45f}, {-0.42f, 0.45f}};
  // Two crossed arrows, so it reads from every side.
  b.extrudeX(arrow, -0.08f, 0.08f);
  b.setTransform(glm::rotate(Mat4(1.0f), 1.5707963f, Vec3(0, 1, 0)));
  b.extrudeX(arrow, -0.08f, 0.08f);
  b.resetTransform();
  return b.finish();
}

}  // namespace bay
