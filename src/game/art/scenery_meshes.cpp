// Buildings with window bands, a roof edge and a door; low-poly trees. Both stand on the ground
// at their origin.
#include <algorithm>
#include <cmath>

#include "art/builders.h"
#include "platform/mesh_builder.h"

namespace bay {

namespace {
Color scaled(Color c, float k) { return Color(Vec3(c) * k, c.a); }
}  // namespace

std::vector<Material::Defaults> buildingSlots(const MeshParams& p) {
  static const unsigned walls[kBuildingStyles] = {0xE8D8C3, 0xC9D6DF, 0xD8C3A5, 0xA9B8A0};
  Color wall = palette::hex(walls[std::clamp(p.style, 0, kBuildingStyles - 1)]);
  return {matte(wall), glossy(palette::hex(0x3E4C5A), 0.6f), matte(palette::hex(0x9A9A96)), matte(scaled(wall, 0.72f))};
}

MeshData buildBuildingLow(const MeshParams& p) {
  // The shell, roof and parapet: enough for its shadow and for far away.
  MeshBuilder b(buildingSlots(p));
  Vec3 s = glm::max(p.size, Vec3(2.0f));
  b.slot(0);
  b.box({0, s.y / 2, 0}, {s.x, s.y, s.z});
  b.slot(3);
  b.box({0, s.y + 0.175f, 0}, {s.x + 0.06f, 0.35f, s.z + 0.06f});
  return b.finish();
}

MeshData buildBuilding(const MeshParams& p) {
  MeshBuilder b(buildingSlots(p));
  const int kWall = 0, kWindow = 1, kRoof = 2, kTrim = 3;
  Vec3 s = glm::max(p.size, Vec3(2.0f));
  const float floorH = 3.0f;
  const int floors = std::max(1, int(s.y / floorH));
  const float fh = s.y / floors;

  b.slot(kTrim);
  b.box({0, 0.2f, 0}, {s.x + 0.08f, 0.4f, s.z + 0.08f});  // plinth
  b.slot(kWall);
  b.box({0, (0.4f + fh * 0.3f) / 2, 0}, {s.x, fh * 0.3f - 0.4f, s.z});
  for (int f = 0; f < floors; ++f) {
    float y0 = f * fh, bandLo = y0 + fh * 0.3f, bandHi = y0 + fh * 0.82f;
    float next = f + 1 < floors ? (f + 1) * fh + fh * 0.3f : s.y;
    // The recessed band of windows, split by mullions in the wall colour.
    b.slot(kWindow);
    b.box({0, (bandLo + bandHi) / 2, 0}, {s.x - 0.16f, bandHi - bandLo, s.z - 0.16f});
    b.slot(kWall);
    b.box({0, (bandHi + next) / 2, 0}, {s.x, next - bandHi, s.z});
    for (int axis = 0; axis < 2; ++axis) {
      float span = axis == 0 ? s.x : s.z, depth = axis == 0 ? s.z : s.x;
      int n = std::max(1, int(span / 1.6f));
      for (int i = 1; i < n; ++i) {
        float t = -span / 2 + span * i / n;
        Vec3 c = axis == 0 ? Vec3(t, (bandLo + bandHi) / 2, 0) : Vec3(0, (bandLo + bandHi) / 2, t);
        Vec3 size =
            axis == 0 ? Vec3(0.14f, bandHi - bandLo, depth - 0.02f) : Vec3(depth - 0.02f, bandHi - bandLo, 0.14f);
        b.box(c, size);
      }
    }
  }
  // Roof: a parapet around a grey deck, and a plant room.
  b.slot(kTrim);
  const float t = 0.2f, ph = 0.35f;
  b.box({0, s.y + ph / 2, s.z / 2 - t / 2}, {s.x + 0.06f, ph, t});
  b.box({0, s.y + ph / 2, -s.z / 2 + t / 2}, {s.x + 0.06f, ph, t});
  b.box({s.x / 2 - t / 2, s.y + ph / 2, 0}, {t, ph, s.z - 2 * t});
  b.box({-s.x / 2 + t / 2, s.y + ph / 2, 0}, {t, ph, s.z - 2 * t});
  b.slot(kRoof);
  b.box({0, s.y + 0.02f, 0}, {s.x - 2 * t, 0.04f, s.z - 2 * t});
  if (s.x > 6 && s.z > 6) b.box({s.x * 0.15f, s.y + 0.8f, -s.z * 0.1f}, {s.x * 0.3f, 1.6f, s.z * 0.3f});
  // Entrance on the +Z side with a canopy.
  b.slot(kWindow);
  b.box({0, 1.2f, s.z / 2 + 0.02f}, {std::min(2.4f, s.x * 0.4f), 2.4f, 0.08f});
  b.slot(kTrim);
  b.box({0, 2.6f, s.z / 2 + 0.5f}, {std::min(3.2f, s.x * 0.5f), 0.12f, 1.0f});
  return b.finish();
}

std::vector<Material::Defaults> treeSlots(const MeshParams& p) {
  return {matte(palette::hex(0x7A5A3A)), matte(p.style == 1 ? palette::hex(0x4A7F3A) : palette::hex(0x5E9B45))};
}

MeshData buildTree(const MeshParams& p) {
  const float h = p.height > 0 ? p.height : 5.0f;
  const int round = 1;  // subdivisions of the crowns
  MeshBuilder b(treeSlots(p));
  b.slot(0);
  switch (std::clamp(p.style, 0, kTreeStyles - 1)) {
    case 0:  // a round crown
      b.frustum(0.16f * h / 5, 0.11f * h / 5, 0.0f, h * 0.55f, 7, false);
      b.slot(1);
      b.icosphere({0, h * 0.66f, 0}, h * 0.32f, round, 0.14f, 7);
      break;
    case 1:  // a conifer of stacked cones
      b.frustum(0.14f * h / 5, 0.09f * h / 5, 0.0f, h * 0.3f, 7, false);
      b.slot(1);
      for (int i = 0; i < 3; ++i) {
        float y0 = h * (0.18f + 0.24f * i), r = h * (0.30f - 0.07f * i);
        b.frustum(r, 0.0f, y0, y0 + h * 0.42f, 9, true);
      }
      break;
    default:  // two lumps
      b.frustum(0.16f * h / 5, 0.10f * h / 5, 0.0f, h * 0.6f, 7, false);
      b.slot(1);
      b.icosphere({0.25f * h / 5, h * 0.58f, 0}, h * 0.26f, round, 0.15f, 3);
      b.icosphere({-0.35f * h / 5, h * 0.80f, 0.2f * h / 5}, h * 0.21f, round, 0.15f, 11);
      break;
  }
  return b.finish();
}

}  // namespace bay
