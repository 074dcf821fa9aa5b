// Checkpoint mode's pieces: the gate a player steers for and the time pickup.
#include <cmath>

#include "art/builders.h"
#include "platform/mesh_builder.h"
#include "platform/mesh_materials.h"

namespace bay {

namespace {
constexpr float kPi = 3.14159265f;
}

std::vector<Material::Defaults> checkpointGateSlots(const MeshParams&) {
  return {glowing(palette::hex(0x2E9BFF), palette::hex(0x1A64B8)),
          glowing(palette::hex(0xFFFFFF), palette::hex(0xBFD9FF)), matte(palette::hex(0x1C2430))};
}

MeshData buildCheckpointGate(const MeshParams& p) {
  // An upright hoop, 8 m across, on two short feet, with a beacon on top: it reads from far off
  // and spins about its vertical axis.
  MeshBuilder b(checkpointGateSlots(p));
  const float r = 4.0f, cy = 4.6f;
  const int segments = 28;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    Vec3 p0(r * std::cos(a0), cy + r * std::sin(a0), 0), p1(r * std::cos(a1), cy + r * std::sin(a1), 0);
    b.beam(p0, p1, 0.45f, 0.45f, Vec3(0, 0, 1));
  }
  b.slot(1);
  b.icosphere({0, cy + r + 0.8f, 0}, 0.55f, 1);
  b.slot(2);
  b.box({-0.9f, 0.15f, 0}, {1.1f, 0.3f, 0.9f});
  b.box({0.9f, 0.15f, 0}, {1.1f, 0.3f, 0.9f});
  b.beam({-0.9f, 0.3f, 0}, {-0.3f, cy - r + 0.1f, 0}, 0.3f, 0.3f, Vec3(0, 0, 1));
  b.beam({0.9f, 0.3f, 0}, {0.3f, cy - r + 0.1f, 0}, 0.3f, 0.3f, Vec3(0, 0, 1));
  return b.finish();
}

std::vector<Material::Defaults> timePickupSlots(const MeshParams&) {
  return {glowing(palette::hex(0xFFC83D), palette::hex(0xB07800)),
          glowing(palette::hex(0xFFFFFF), palette::hex(0xD8D8D8)), matte(palette::hex(0x1C2430))};
}

MeshData buildTimePickup(const MeshParams& p) {
  // A standing clock, 1.6 m across, its centre 1.6 m up: a gold rim, a white face both sides
  // and dark hands at ten past ten.
  MeshBuilder b(timePickupSlots(p));
  const Vec3 c(0, 1.6f, 0);
  const Mat4 upright = glm::rotate(glm::translate(Mat4(1.0f), c), kPi / 2, Vec3(1, 0, 0));
  b.setTransform(upright);
  b.tube(0.8f, 0.66f, -0.12f, 0.12f, 32);
  b.slot(1);
  b.cylinder(0.67f, -0.06f, 0.06f, 32);
  b.resetTransform();
  b.slot(2);
  for (float side : {-1.0f, 1.0f}) {
    const float z = 0.075f * side;
    b.beam(c + Vec3(0, 0, z), c + Vec3(0.3f, 0.36f, z), 0.07f, 0.02f, Vec3(0, 0, 1));
    b.beam(c + Vec3(0, 0, z), c + Vec3(-0.42f, 0.24f, z), 0.07f, 0.02f, Vec3(0, 0, 1));
  }
  b.slot(0);
  b.box(c + Vec3(0, 0.9f, 0), {0.22f, 0.16f, 0.22f});  // the winding crown
  return b.finish();
}

}  // namespace bay
