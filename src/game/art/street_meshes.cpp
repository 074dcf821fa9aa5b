// Street furniture: traffic cones, barriers, kerbs, lamp posts, traffic lights and walls.
// Each stands on the ground at its origin.
#include <algorithm>
#include <cmath>

#include "art/builders.h"
#include "platform/mesh_builder.h"

namespace bay {

std::vector<Material::Defaults> trafficConeSlots(const MeshParams&) {
  return {glossy(palette::hex(0xFF7A1A), 0.35f), glossy(palette::hex(0xF4F4F4), 0.5f), matte(palette::hex(0x2A2A2A))};
}

MeshData buildTrafficCone(const MeshParams& p) {
  // 0.7 m tall: a square base, an orange cone with two white reflective bands.
  MeshBuilder b(trafficConeSlots(p));
  b.slot(2);
  b.roundedBox({0, 0.02f, 0}, {0.40f, 0.04f, 0.40f}, 0.04f, 2);
  const float y0 = 0.04f, y1 = 0.70f, r0 = 0.15f, r1 = 0.025f;
  auto radius = [&](float y) { return r0 + (r1 - r0) * (y - y0) / (y1 - y0); };
  const float cuts[] = {y0, 0.30f, 0.38f, 0.47f, 0.54f, y1};
  for (int i = 0; i < 5; ++i) {
    b.slot(i == 1 || i == 3 ? 1 : 0);
    b.frustum(radius(cuts[i]), radius(cuts[i + 1]), cuts[i], cuts[i + 1], 20, i == 4);
  }
  return b.finish();
}

std::vector<Material::Defaults> barrierSlots(const MeshParams&) {
  return {glossy(palette::hex(0xD93A30), 0.3f), glossy(palette::hex(0xF4F4F4), 0.3f), matte(palette::hex(0x3A3D42))};
}

MeshData buildBarrier(const MeshParams& p) {
  // A striped board on two posts with feet; size.x is its length.
  MeshBuilder b(barrierSlots(p));
  const float len = std::max(p.size.x, 0.6f);
  const float half = len / 2;
  b.slot(2);
  for (float x : {-half + 0.12f, half - 0.12f}) {
    b.box({x, 0.45f, 0}, {0.06f, 0.9f, 0.06f});
    b.roundedBox({x, 0.03f, 0}, {0.12f, 0.06f, 0.50f}, 0.02f, 1);
  }
  // Stripes as separate blocks, so the colours stay crisp at any distance.
  const int stripes = std::max(2, int(std::round(len / 0.25f)));
  for (int i = 0; i < stripes; ++i) {
    float x0 = -half + len * i / stripes, x1 = -half + len * (i + 1) / stripes;
    b.slot(i % 2);
    b.box({(x0 + x1) / 2, 0.78f, 0.045f}, {x1 - x0, 0.22f, 0.04f});
    b.box({(x0 + x1) / 2, 0.42f, 0.045f}, {x1 - x0, 0.14f, 0.04f});
  }
  return b.finish();
}

std::vector<Material::Defaults> kerbSlots(const MeshParams&) {
  Material::Defaults d = matte(Color(1.0f));
  d.texture = "kerb";
  d.tiling = Vec2(0.5f, 1.0f);  // a white and a red metre per repeat
  return {d};
}

MeshData buildKerb(const MeshParams& p) {
  // 15 cm high, 30 cm wide, chamfered along the top; size.x is the length. One prism whatever
  // its length, striped by its texture: kerbs run for hundreds of metres.
  MeshBuilder b(kerbSlots(p));
  const float len = std::max(p.size.x, 0.2f), h = 0.15f, w = 0.30f, c = 0.03f;
  b.extrudeX({{-w / 2, 0}, {w / 2, 0}, {w / 2, h - c}, {w / 2 - c, h}, {-w / 2 + c, h}, {-w / 2, h - c}}, -len / 2,
             len / 2);
  return b.finish();
}

std::vector<Material::Defaults> lampPostSlots(const MeshParams&) {
  return {glossy(palette::hex(0x5A6068), 0.3f), glowing(palette::hex(0xFFF4D6), palette::hex(0xFFE9B0))};
}

MeshData buildLampPost(const MeshParams& p) {
  // A pole with an arm reaching over +Z and a lamp head; 6 m unless `height` says otherwise.
  MeshBuilder b(lampPostSlots(p));
  const float h = p.height > 0 ? p.height : 6.0f;
  b.slot(0);
  b.cylinder(0.14f, 0.0f, 0.35f, 12);
  b.frustum(0.08f, 0.055f, 0.35f, h, 12, true);
  b.beam({0, h - 0.1f, 0}, {0, h + 0.05f, 1.1f}, 0.08f, 0.08f, Vec3(0, 1, 0));
  b.roundedBox({0, h + 0.02f, 1.25f}, {0.26f, 0.10f, 0.55f}, 0.04f, 2);
  b.slot(1);
  b.box({0, h - 0.035f, 1.25f}, {0.20f, 0.02f, 0.45f});
  return b.finish();
}

std::vector<Material::Defaults> trafficLightSlots(const MeshParams&) {
  return {glossy(palette::hex(0x4A4F57), 0.3f), glossy(palette::hex(0x22262B), 0.3f),
          glossy(palette::hex(0x5A1A18), 0.8f), glossy(palette::hex(0x5A4516), 0.8f),
          glossy(palette::hex(0x16402A), 0.8f)};
}

MeshData buildTrafficLight(const MeshParams& p) {
  // Pole, housing and three lamps facing +Z; slots 2, 3, 4 are red, amber and green (light one
  // by giving it an "_EmissionColor").
  MeshBuilder b(trafficLightSlots(p));
  const float h = p.height > 0 ? p.height : 3.0f;
  b.slot(0);
  b.cylinder(0.07f, 0.0f, h, 10);
  b.slot(1);
  b.roundedBox({0, h + 0.45f, 0.05f}, {0.34f, 0.98f, 0.24f}, 0.05f, 2);
  for (int i = 0; i < 3; ++i) {
    float y = h + 0.78f - 0.31f * i;
    b.slot(1);
    b.box({0, y + 0.12f, 0.22f}, {0.26f, 0.02f, 0.14f});  // visor
    b.slot(2 + i);
    Mat4 saved = b.transform();
    // A lamp disc facing +Z.
    b.setTransform(saved * Mat4(Vec4(1, 0, 0, 0), Vec4(0, 0, 1, 0), Vec4(0, -1, 0, 0), Vec4(0, y, 0.17f, 1)));
    b.cylinder(0.10f, 0.0f, 0.02f, 16);
    b.setTransform(saved);
  }
  return b.finish();
}

std::vector<Material::Defaults> wallSlots(const MeshParams&) {
  return {matte(palette::hex(0xB8B4AC)), matte(palette::hex(0x77736C))};
}

MeshData buildWall(const MeshParams& p) {
  // A wall with a darker base and a capping; size = length, height, thickness.
  MeshBuilder b(wallSlots(p));
  Vec3 s = glm::max(p.size, Vec3(0.1f));
  float base = std::min(0.3f, s.y * 0.3f);
  b.slot(1);
  b.box({0, base / 2, 0}, {s.x, base, s.z + 0.04f});
  b.slot(0);
  b.box({0, base + (s.y - base) / 2, 0}, {s.x, s.y - base, s.z});
  b.roundedBox({0, s.y + 0.03f, 0}, {s.x + 0.04f, 0.06f, s.z + 0.06f}, 0.02f, 1);
  return b.finish();
}

}  // namespace bay
