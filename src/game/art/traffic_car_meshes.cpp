// The traffic cars: saloon, hatchback, van, taxi and pickup, simple low-poly bodies extruded
// from side profiles so each reads at a glance, with a low-detail version of the same parts for
// the distance. Car coordinates: facing +Z, +X on the car's left, origin on the ground at the
// centre. The glass is opaque (nothing is modelled inside) and the paint is set per car.
#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "art/builders.h"
#include "platform/mesh_builder.h"
#include "traffic/traffic_car_look.h"

namespace bay {

namespace {

constexpr float kClearance = 0.28f;  // underside above the ground
constexpr float kTyre = 0.32f;

struct Shape {
  float length, width, height;
  float belt;      // top of the doors
  float bonnet;    // height of the bonnet at its front
  float screenAt;  // z where the windscreen meets the bonnet
  float roofFront, roofBack;
  float rearAt;  // z where the rear glass meets the boot (or the body's back)
  float wheelZ;  // front and rear axles at +-wheelZ
};

Shape shapeOf(int style) {
  const TrafficCarSize s = kTrafficCarSizes[std::clamp(style, 0, kTrafficCarStyles - 1)];
  const float l = s.length / 2;
  switch (TrafficCarStyle(style)) {
    case TrafficCarStyle::hatch:
      return {s.length, s.width, s.height, 0.95f, 0.82f, l - 0.95f, l - 1.75f, -l + 0.35f, -l + 0.12f, l - 0.72f};
    case TrafficCarStyle::van:
      return {s.length, s.width, s.height, 1.10f, 1.00f, l - 0.70f, l - 1.25f, -l + 0.05f, -l + 0.02f, l - 0.80f};
    case TrafficCarStyle::pickup:
      return {s.length, s.width, s.height, 1.05f, 0.98f, l - 1.20f, l - 1.85f, -0.35f, -0.45f, l - 0.90f};
    default:  // saloon and taxi
      return {s.length, s.width, s.height, 0.92f, 0.80f, l - 1.20f, l - 2.00f, -l + 1.25f, -l + 0.70f, l - 0.85f};
  }
}

void addWheels(MeshBuilder& b, const Shape& s, bool low) {
  const int seg = low ? 6 : 14;
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 ? 1.0f : -1.0f) * (s.width / 2 - 0.14f);
    const float z = (i < 2 ? 1.0f : -1.0f) * s.wheelZ;
    const Mat4 m = glm::rotate(glm::translate(Mat4(1.0f), Vec3(x, kTyre, z)), glm::radians(90.0f), Vec3(0, 0, 1));
    b.setTransform(m);
    b.slot(kTrafficCarTyreSlot);
    b.cylinder(kTyre, -0.11f, 0.11f, seg);
    if (!low) {
      b.slot(kTrafficCarRimSlot);
      b.cylinder(0.19f, -0.115f, 0.115f, 10);
    }
  }
  b.resetTransform();
}

void addBody(MeshBuilder& b, int style, bool low) {
  const Shape s = shapeOf(style);
  const float l = s.length / 2, w = s.width / 2;
  const bool van = TrafficCarStyle(style) == TrafficCarStyle::van;
  const bool pickup = TrafficCarStyle(style) == TrafficCarStyle::pickup;

  // The lower body: bumpers to the beltline, a sloping bonnet and boot.
  b.slot(kTrafficCarPaintSlot);
  std::vector<Vec2> lower;
  if (low) {
    lower = {{-l, kClearance}, {l, kClearance}, {l, s.bonnet}, {-l, s.belt}};
  } else {
    lower = {{-l + 0.08f, kClearance},     {l - 0.08f, kClearance},      {l, 0.45f},
             {l - 0.06f, s.bonnet - 0.1f}, {l - 0.30f, s.bonnet},        {s.screenAt, s.belt},
             {s.rearAt, s.belt},           {-l + 0.05f, s.belt - 0.05f}, {-l, 0.50f}};
  }
  b.extrudeX(lower, -w, w);

  // The glasshouse, in glass, with a painted roof on top.
  const float roofY = s.height;
  std::vector<Vec2> cabin = {
      {s.screenAt, s.belt}, {s.roofFront, roofY - 0.04f}, {s.roofBack, roofY - 0.04f}, {s.rearAt, s.belt}};
  b.slot(kTrafficCarGlassSlot);
  b.extrudeX(cabin, -w + 0.10f, w - 0.10f);
  b.slot(kTrafficCarPaintSlot);
  b.box({0, roofY - 0.02f, 0.5f * (s.roofFront + s.roofBack)},
        {s.width - 0.22f, 0.06f, s.roofFront - s.roofBack + 0.05f});
  if (van) {
    // The load space: painted sides behind the front doors.
    b.box({0, 0.5f * (s.belt + roofY), 0.5f * (s.roofFront - 0.9f + s.roofBack)},
          {s.width - 0.18f, roofY - s.belt, (s.roofFront - 0.9f) - s.roofBack});
  }
  if (!low) {
    // Pillars between the windows.
    const float mid = 0.5f * (s.roofFront + std::max(s.roofBack, s.rearAt));
    b.box({0, 0.5f * (s.belt + roofY), mid}, {s.width - 0.18f, roofY - s.belt, 0.12f});
  }
  if (pickup) {
    // The open bed: two walls and a tailgate.
    const float z0 = -l + 0.05f, z1 = s.rearAt - 0.05f, top = s.belt + 0.02f;
    b.box({w - 0.06f, top + 0.12f, 0.5f * (z0 + z1)}, {0.10f, 0.24f, z1 - z0});
    b.box({-w + 0.06f, top + 0.12f, 0.5f * (z0 + z1)}, {0.10f, 0.24f, z1 - z0});
    b.box({0, top + 0.12f, z0 + 0.05f}, {s.width, 0.24f, 0.10f});
    b.slot(kTrafficCarTrimSlot);
    b.box({0, top + 0.01f, 0.5f * (z0 + z1)}, {s.width - 0.2f, 0.02f, z1 - z0});
  }

  // Bumpers, lights and the plate or the taxi's sign.
  b.slot(kTrafficCarTrimSlot);
  b.box({0, 0.40f, l - 0.02f}, {s.width - 0.1f, 0.18f, 0.12f});
  b.box({0, 0.40f, -l + 0.02f}, {s.width - 0.1f, 0.18f, 0.12f});
  if (!low) b.box({0, kClearance + 0.02f, 0}, {s.width - 0.3f, 0.04f, s.length - 0.6f});  // sills
  b.slot(kTrafficCarHeadlightSlot);
  for (float x : {w - 0.30f, -w + 0.30f}) b.box({x, s.bonnet - 0.18f, l - 0.01f}, {0.36f, 0.14f, 0.06f});
  b.slot(kTrafficCarTaillightSlot);
  const float tailY = std::min(s.belt - 0.16f, 0.85f);
  for (float x : {w - 0.22f, -w + 0.22f}) b.box({x, tailY, -l + 0.01f}, {0.30f, 0.16f, 0.06f});
  b.slot(kTrafficCarSignSlot);
  if (TrafficCarStyle(style) == TrafficCarStyle::taxi)
    b.roundedBox({0, roofY + 0.11f, 0.5f * (s.roofFront + s.roofBack)}, {0.70f, 0.18f, 0.26f}, 0.04f, low ? 1 : 2);
  else
    b.box({0, 0.58f, -l - 0.02f}, {0.52f, 0.12f, 0.02f});

  addWheels(b, s, low);
}

}  // namespace

SlotList trafficCarSlots(const MeshParams& p) {
  const bool taxi = TrafficCarStyle(p.style) == TrafficCarStyle::taxi;
  return {
      glossy(palette::hex(taxi ? 0xF2B51C : 0xC0392B), 0.65f),         // paint (each car sets its own)
      glossy(palette::hex(0x1F2A36), 0.9f),                            // glass
      glossy(palette::hex(0x23262B), 0.2f),                            // bumpers and trim
      glowing(palette::hex(0xF4F6F8), Color(0.45f, 0.45f, 0.42f, 1)),  // headlights
      glowing(palette::hex(0xB0302A), Color(0.25f, 0.02f, 0.02f, 1)),  // tail lights (brighten to brake)
      matte(palette::hex(0x1E1E1E)),                                   // tyres
      glossy(palette::hex(0x9AA1A8), 0.6f),                            // rims
      taxi ? glowing(palette::hex(0xFFF6D8), Color(0.6f, 0.55f, 0.35f, 1)) : matte(palette::hex(0xF2F2F2)),
  };
}

MeshData buildTrafficCar(const MeshParams& p) {
  MeshBuilder b(trafficCarSlots(p));
  addBody(b, p.style, false);
  return b.finish();
}

MeshData buildTrafficCarLow(const MeshParams& p) {
  MeshBuilder b(trafficCarSlots(p));
  addBody(b, p.style, true);
  return b.finish();
}

}  // namespace bay
