// Wheels: a tyre with rounded shoulders around a rim in one of eleven styles. The axle is the
// X axis, the rim's face looks along +X (the car's left side); the hub is at the origin.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "art/builders.h"
#include "platform/mesh_builder.h"

namespace bay {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kLip = 0.19f;  // radius where spokes meet the rim
int gRound = 22;               // steps around the tyre and rim of the wheel being built

Vec3 radial(float angle, float r, float y) { return Vec3(std::sin(angle) * r, y, std::cos(angle) * r); }

// One spoke from the hub to the rim; `twist` turns its outer end (curved and crossed spokes).
void spoke(MeshBuilder& b, float angle, float r0, float r1, float width, float thick, float twist = 0.0f,
           float y0 = 0.072f, float y1 = 0.080f) {
  b.beam(radial(angle, r0, y0), radial(angle + twist, r1, y1), width, thick, Vec3(0, 1, 0));
}

void disc(MeshBuilder& b, float r, float y, int segments) { b.revolve({{r, y}, {0.0f, y}}, segments); }

void addRimFace(MeshBuilder& b, int style, const WheelSlots& s) {
  b.slot(s.rim);
  switch (style) {
    case 0:  // five straight spokes
      for (int i = 0; i < 5; ++i) spoke(b, 2 * kPi * i / 5, 0.05f, kLip, 0.05f, 0.028f);
      break;
    case 1:  // five split spokes
      for (int i = 0; i < 5; ++i)
        for (float d : {-0.13f, 0.13f}) spoke(b, 2 * kPi * i / 5, 0.055f, kLip, 0.026f, 0.024f, d);
      break;
    case 2: {  // steel wheel: a pressed disc with round holes
      b.revolve({{kLip + 0.004f, 0.060f}, {0.13f, 0.068f}, {0.10f, 0.082f}, {0.0f, 0.084f}}, gRound);
      b.slot(s.hub);
      for (int i = 0; i < 8; ++i) {
        Vec3 c = radial(2 * kPi * (i + 0.5f) / 8, 0.145f, 0.066f);
        Mat4 saved = b.transform();
        b.setTransform(saved * glm::translate(Mat4(1.0f), c));
        disc(b, 0.022f, 0.003f, 10);
        b.setTransform(saved);
      }
      break;
    }
    case 3:  // three wide blades
      for (int i = 0; i < 3; ++i) spoke(b, 2 * kPi * i / 3, 0.05f, kLip, 0.11f, 0.03f, 0.25f);
      break;
    case 4:  // cross-laced mesh
      for (int i = 0; i < 10; ++i)
        for (float d : {-0.32f, 0.32f}) spoke(b, 2 * kPi * i / 10, 0.06f, kLip, 0.018f, 0.02f, d);
      break;
    case 5:  // turbine: many curved blades
      for (int i = 0; i < 12; ++i) spoke(b, 2 * kPi * i / 12, 0.06f, kLip, 0.03f, 0.022f, 0.45f);
      break;
    case 6:  // six-spoke star
      for (int i = 0; i < 6; ++i) {
        spoke(b, 2 * kPi * i / 6, 0.05f, kLip, 0.045f, 0.028f);
        spoke(b, 2 * kPi * (i + 0.5f) / 6, 0.09f, kLip, 0.02f, 0.02f);
      }
      break;
    case 7:  // deep dish with four spokes set far back
      b.revolve({{kLip, 0.082f}, {0.17f, 0.084f}, {0.165f, 0.02f}}, gRound);
      for (int i = 0; i < 4; ++i) spoke(b, 2 * kPi * i / 4 + kPi / 4, 0.05f, 0.168f, 0.05f, 0.03f, 0.0f, 0.03f, 0.025f);
      break;
    case 8:  // twenty thin spokes
      for (int i = 0; i < 20; ++i) spoke(b, 2 * kPi * i / 20, 0.06f, kLip, 0.014f, 0.018f);
      break;
    case 9:  // five Y-spokes
      for (int i = 0; i < 5; ++i) {
        float a = 2 * kPi * i / 5;
        spoke(b, a, 0.05f, 0.12f, 0.04f, 0.028f);
        Vec3 fork = radial(a, 0.12f, 0.076f);
        for (float d : {-0.22f, 0.22f}) b.beam(fork, radial(a + d, kLip, 0.080f), 0.028f, 0.026f, Vec3(0, 1, 0));
      }
      break;
    default: {  // aero disc with five slots
      b.revolve({{kLip + 0.004f, 0.066f}, {0.15f, 0.080f}, {0.0f, 0.088f}}, gRound);
      b.slot(s.hub);
      for (int i = 0; i < 5; ++i) {
        float a = 2 * kPi * i / 5;
        b.beam(radial(a, 0.11f, 0.087f), radial(a, 0.165f, 0.081f), 0.03f, 0.008f, Vec3(0, 1, 0));
      }
      break;
    }
  }
  // Hub and centre cap.
  b.slot(s.rim);
  b.cylinder(0.058f, 0.05f, 0.086f, gRound < 16 ? 8 : 16);
  b.slot(s.hub);
  b.cylinder(0.028f, 0.08f, 0.092f, gRound < 16 ? 6 : 12);
}

}  // namespace

void addWheel(MeshBuilder& b, int style, const WheelSlots& s, bool low) {
  gRound = low ? 10 : 22;
  Mat4 saved = b.transform();
  // Built about +Y with the face up, then laid on its side so the face looks along +X.
  b.setTransform(saved * glm::rotate(Mat4(1.0f), -kPi / 2, Vec3(0, 0, 1)));
  const float h = kWheelWidth / 2, r = kWheelRadius;
  b.slot(s.tyre);
  if (low)
    b.revolve({{0.212f, -h}, {r - 0.01f, -h}, {r, -h + 0.03f}, {r, h - 0.03f}, {r - 0.01f, h}, {0.212f, h}}, gRound);
  else
    b.revolve({{0.212f, -h + 0.018f},
               {0.262f, -h},
               {r - 0.016f, -h + 0.004f},
               {r - 0.003f, -h + 0.02f},
               {r, -h + 0.045f},
               {r, h - 0.045f},
               {r - 0.003f, h - 0.02f},
               {r - 0.016f, h - 0.004f},
               {0.262f, h},
               {0.212f, h - 0.018f}},
              gRound);
  b.slot(s.rim);
  // The rim's lip and the inside of its barrel.
  b.revolve({{0.222f, 0.080f}, {0.200f, 0.092f}, {0.188f, 0.085f}, {0.186f, 0.02f}}, gRound);
  b.slot(s.hub);
  disc(b, 0.187f, 0.02f, gRound);  // the brake disc behind the spokes
  addRimFace(b, style, s);
  b.setTransform(saved);
  gRound = 22;
}

namespace {
Color rimColor(int style) {
  static const unsigned colors[kRimStyles] = {0xB8BDC4, 0xC9CDD2, 0x3A3D42, 0x6E737A, 0xC9A44C, 0xD4D8DC,
                                              0x202226, 0xE0E3E6, 0xF0F0F0, 0x8C6A3F, 0xCDD2D8};
  return palette::hex(colors[glm::clamp(style, 0, kRimStyles - 1)]);
}
}  // namespace

std::vector<Material::Defaults> wheelSlots(const MeshParams& p) {
  return {glossy(palette::hex(0x1E1E1E), 0.1f), glossy(rimColor(p.style), 0.75f), matte(palette::hex(0x2B2D30))};
}

MeshData buildWheel(const MeshParams& p) {
  MeshBuilder b(wheelSlots(p));
  addWheel(b, p.style, {0, 1, 2});
  return b.finish();
}

MeshData buildWheelLow(const MeshParams& p) {
  MeshBuilder b(wheelSlots(p));
  addWheel(b, p.style, {0, 1, 2}, true);
  return b.finish();
}

Material::Defaults rimMaterial(int style) { return glossy(rimColor(style), 0.75f); }

}  // namespace bay
