// Spoilers and exhausts in car coordinates (their objects sit at the car's origin), and a whole
// parked car in one mesh for scenery.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "art/builders.h"
#include "platform/mesh_builder.h"

namespace bay {

namespace {

constexpr float kPi = 3.14159265358979f;

// An airfoil of `chord` metres with its leading edge at (z, y), pitched nose-down by `pitch`.
std::vector<Vec2> airfoil(float z, float y, float chord, float thickness, float pitch = 0.08f) {
  const Vec2 shape[] = {{0.0f, 0.0f},   {-0.06f, 0.55f}, {-0.25f, 0.85f}, {-0.6f, 0.75f},
                        {-1.0f, 0.35f}, {-1.0f, 0.0f},   {-0.5f, -0.15f}, {-0.1f, -0.2f}};
  std::vector<Vec2> out;
  float c = std::cos(pitch), s = std::sin(pitch);
  for (Vec2 p : shape) {
    Vec2 q(p.x * chord, p.y * thickness);
    out.push_back({z + q.x * c - q.y * s, y + q.x * s + q.y * c});
  }
  return out;
}

void wing(MeshBuilder& b, float z, float y, float chord, float halfWidth, float thickness = 0.05f) {
  b.extrudeX(airfoil(z, y, chord, thickness), -halfWidth, halfWidth);
}

void post(MeshBuilder& b, Vec3 from, Vec3 to, float width = 0.035f) { b.beam(from, to, width, 0.10f, Vec3(0, 0, 1)); }

void endplate(MeshBuilder& b, float x, float z, float y, float h, float len) {
  b.roundedBox({x, y, z - len / 2}, {0.015f, h, len}, 0.006f, 1);
}

}  // namespace

std::vector<Material::Defaults> spoilerSlots(const MeshParams&) {
  return {glossy(palette::hex(0xFFFFFF), 0.7f), glossy(palette::hex(0x1E1E1E), 0.3f)};
}

MeshData buildSpoiler(const MeshParams& p) {
  MeshBuilder b(spoilerSlots(p));
  const int paint = 0, trim = 1;
  b.slot(paint);
  switch (p.style) {
    case 0:  // roof lip
      b.extrudeX({{-1.30f, 1.445f}, {-1.40f, 1.41f}, {-1.52f, 1.405f}, {-1.50f, 1.435f}}, -0.6f, 0.6f);
      break;
    case 1:  // ducktail sweeping up off the roof
      b.extrudeX({{-1.22f, 1.445f}, {-1.40f, 1.40f}, {-1.62f, 1.43f}, {-1.63f, 1.48f}}, -0.62f, 0.62f);
      break;
    case 2:  // low wing on two posts
      wing(b, -1.40f, 1.52f, 0.26f, 0.66f);
      b.slot(trim);
      for (float x : {-0.42f, 0.42f}) post(b, {x, 1.42f, -1.36f}, {x, 1.53f, -1.48f});
      break;
    case 3:  // tall wing on the hatch
      wing(b, -1.56f, 1.60f, 0.30f, 0.74f);
      b.slot(trim);
      for (float x : {-0.55f, 0.55f}) post(b, {x, 1.16f, -1.70f}, {x, 1.61f, -1.66f});
      for (float x : {-0.745f, 0.745f}) endplate(b, x, -1.54f, 1.60f, 0.16f, 0.34f);
      break;
    case 4:  // roof wing between big end plates
      wing(b, -1.36f, 1.54f, 0.28f, 0.60f);
      b.slot(paint);
      for (float x : {-0.61f, 0.61f}) endplate(b, x, -1.30f, 1.50f, 0.20f, 0.42f);
      break;
    case 5:  // two stacked wings
      wing(b, -1.42f, 1.50f, 0.24f, 0.64f);
      wing(b, -1.48f, 1.62f, 0.20f, 0.64f, 0.04f);
      b.slot(trim);
      for (float x : {-0.65f, 0.65f}) endplate(b, x, -1.40f, 1.56f, 0.22f, 0.34f);
      break;
    case 6:  // swan neck: hung from posts that reach over it
      wing(b, -1.50f, 1.56f, 0.28f, 0.70f);
      b.slot(trim);
      for (float x : {-0.38f, 0.38f}) {
        post(b, {x, 1.42f, -1.34f}, {x, 1.68f, -1.52f}, 0.03f);
        post(b, {x, 1.68f, -1.52f}, {x, 1.60f, -1.62f}, 0.03f);
      }
      break;
    case 7:  // wide roof spoiler with fins down the sides of the rear window
      b.extrudeX({{-1.26f, 1.445f}, {-1.42f, 1.41f}, {-1.56f, 1.42f}, {-1.54f, 1.47f}}, -0.66f, 0.66f);
      for (float x : {-0.64f, 0.64f}) b.beam({x, 1.42f, -1.44f}, {x, 1.12f, -1.74f}, 0.03f, 0.05f, Vec3(x, 0, 0));
      break;
    case 8: {  // arched wing, higher in the middle
      const int n = 8;
      for (int i = 0; i < n; ++i) {
        float x0 = -0.68f + 1.36f * i / n, x1 = -0.68f + 1.36f * (i + 1) / n;
        float xm = (x0 + x1) / 2;
        float lift = 0.07f * std::cos(xm / 0.68f * kPi / 2);
        b.extrudeX(airfoil(-1.42f, 1.52f + lift, 0.26f, 0.05f), x0, x1 + 0.002f);
      }
      b.slot(trim);
      for (float x : {-0.62f, 0.62f}) post(b, {x, 1.42f, -1.34f}, {x, 1.53f, -1.48f});
      break;
    }
    case 9:  // split wing: two halves with a gap
      b.extrudeX(airfoil(-1.42f, 1.54f, 0.26f, 0.05f, 0.15f), -0.70f, -0.12f);
      b.extrudeX(airfoil(-1.42f, 1.54f, 0.26f, 0.05f, 0.15f), 0.12f, 0.70f);
      b.slot(trim);
      for (float x : {-0.40f, 0.40f}) post(b, {x, 1.42f, -1.34f}, {x, 1.55f, -1.50f});
      break;
    default:  // wide wing on one central pedestal
      wing(b, -1.46f, 1.60f, 0.30f, 0.72f);
      b.slot(trim);
      b.beam({0, 1.42f, -1.38f}, {0, 1.61f, -1.56f}, 0.16f, 0.05f, Vec3(0, 0, 1));
      break;
  }
  return b.finish();
}

namespace {

// A pipe pointing backwards (-Z) from the bumper at (x, y), scaled sideways by `oval`.
void pipe(MeshBuilder& b, float x, float y, float r, float oval = 1.0f) {
  Mat4 saved = b.transform();
  b.setTransform(saved * glm::translate(Mat4(1.0f), Vec3(x, y, -1.99f)) *
                 glm::rotate(Mat4(1.0f), -kPi / 2, Vec3(1, 0, 0)) * glm::scale(Mat4(1.0f), Vec3(oval, 1, 1)));
  b.slot(0);
  b.tube(r, r - 0.007f, 0.0f, 0.13f, 20);
  b.slot(1);
  b.revolve({{r - 0.006f, 0.10f}, {0.0f, 0.10f}}, 20);
  b.setTransform(saved);
}

}  // namespace

std::vector<Material::Defaults> exhaustSlots(const MeshParams&) {
  return {glossy(palette::hex(0xD0D4D8), 0.85f), matte(palette::hex(0x141414))};
}

MeshData buildExhaust(const MeshParams& p) {
  MeshBuilder b(exhaustSlots(p));
  switch (p.style) {
    case 0: pipe(b, -0.55f, 0.27f, 0.035f); break;
    case 1:
      for (float x : {-0.50f, -0.61f}) pipe(b, x, 0.27f, 0.034f);
      break;
    case 2: pipe(b, -0.56f, 0.27f, 0.04f, 1.7f); break;
    case 3:
      for (float x : {-0.62f, -0.52f, 0.52f, 0.62f}) pipe(b, x, 0.27f, 0.032f);
      break;
    default: {  // a wide rectangular outlet in the middle of the bumper
      b.slot(0);
      const float y = 0.27f, z = -2.06f, w = 0.34f, h = 0.09f;
      b.box({0, y + h / 2, z}, {w, 0.014f, 0.14f});
      b.box({0, y - h / 2, z}, {w, 0.014f, 0.14f});
      b.box({-w / 2, y, z}, {0.014f, h + 0.014f, 0.14f});
      b.box({w / 2, y, z}, {0.014f, h + 0.014f, 0.14f});
      b.slot(1);
      b.box({0, y, z + 0.02f}, {w, h, 0.02f});
      break;
    }
  }
  return b.finish();
}

std::vector<Material::Defaults> carSlots(const MeshParams& p) {
  // The body's slots, then tyre, rim and hub.
  std::vector<Material::Defaults> slots = carBodySlots(p);
  slots.push_back(glossy(palette::hex(0x1E1E1E), 0.1f));
  slots.push_back(rimMaterial(p.style));
  slots.push_back(matte(palette::hex(0x2B2D30)));
  return slots;
}

namespace {
MeshData car(const MeshParams& p, bool low) {
  MeshBuilder b(carSlots(p));
  addCarBody(b, {0, 1, 2, 3, 4, 5, 6}, low);
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      Mat4 m = glm::translate(Mat4(1.0f), Vec3(sx * kWheelX, kWheelRadius, sz * kWheelZ));
      if (sx < 0) m = m * glm::rotate(Mat4(1.0f), kPi, Vec3(0, 1, 0));
      b.setTransform(m);
      addWheel(b, p.style, {7, 8, 9}, low);
    }
  b.resetTransform();
  return b.finish();
}
}  // namespace

MeshData buildCar(const MeshParams& p) { return car(p, false); }
MeshData buildCarLow(const MeshParams& p) { return car(p, true); }

}  // namespace bay
