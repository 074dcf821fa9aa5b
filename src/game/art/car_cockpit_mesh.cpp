// The hatchback's cockpit as the driver sees it: dashboard with an instrument hood and two dials,
// steering wheel on its column, centre console, door tops, the windscreen's pillars and header,
// the roof lining and the mirror. In car coordinates (the body's), driver on the +X side; it sits
// inside the glasshouse, so from outside it shows only through the glass.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "art/builders.h"
#include "platform/mesh_builder.h"

namespace bay {

namespace {

constexpr float kDriverX = 0.37f;
// The windscreen's lower and upper edges in (z, y), as the body builds them.
constexpr Vec2 kScreenBase{0.92f, 0.895f}, kScreenTop{0.12f, 1.37f};

// Half the glasshouse's width at height y (it tapers from the belt line to the roof).
float cabinHalfWidth(float y) {
  const float t = glm::clamp((y - 0.90f) / (1.44f - 0.90f), 0.0f, 1.0f);
  return 0.80f + (0.63f - 0.80f) * t;
}

// A point on the windscreen `along` (0 base .. 1 top), `inset` metres in from the glass.
Vec3 onScreen(float along, float side, float inset) {
  const Vec2 zy = kScreenBase + (kScreenTop - kScreenBase) * along;
  const Vec2 d = kScreenTop - kScreenBase;
  const Vec2 n = glm::normalize(Vec2(d.y, -d.x));  // out of the glass, (z, y)
  const Vec3 p(side * (cabinHalfWidth(zy.y) - 0.06f), zy.y, zy.x);
  return p - Vec3(0, n.y, n.x) * inset;
}

void addDashboard(MeshBuilder& b, int dash, int trim, int dials) {
  b.slot(dash);
  // Under the windscreen's base at the front, rounded towards the driver at the back.
  b.extrudeX({{0.26f, 0.74f}, {0.88f, 0.74f}, {0.88f, 0.90f}, {0.34f, 1.045f}, {0.26f, 1.02f}}, -0.74f, 0.74f);
  b.slot(trim);
  // instrument hood
  b.extrudeX({{0.30f, 1.035f}, {0.50f, 1.00f}, {0.44f, 1.075f}, {0.34f, 1.08f}}, kDriverX - 0.15f, kDriverX + 0.15f);
  b.box({0.0f, 0.62f, 0.30f}, {0.26f, 0.26f, 0.56f});                                           // centre console
  for (float side : {-1.0f, 1.0f}) b.box({side * 0.76f, 0.87f, 0.28f}, {0.06f, 0.08f, 1.20f});  // door tops
  // Two dials under the hood, facing the driver.
  b.slot(dials);
  for (float dx : {-0.065f, 0.065f}) {
    b.setTransform(glm::rotate(glm::translate(Mat4(1.0f), Vec3(kDriverX + dx, 1.03f, 0.335f)), glm::radians(-70.0f),
                               Vec3(1, 0, 0)));
    b.tube(0.036f, 0.031f, 0.0f, 0.006f, 16);
  }
  b.resetTransform();
}

void addSteeringWheel(MeshBuilder& b, int trim) {
  b.slot(trim);
  // The wheel's axis leans back towards the driver; its plane is the local XZ plane.
  b.setTransform(
      glm::rotate(glm::translate(Mat4(1.0f), Vec3(kDriverX, 0.92f, 0.20f)), glm::radians(-65.0f), Vec3(1, 0, 0)));
  b.tube(0.175f, 0.148f, -0.015f, 0.015f, 28);
  b.cylinder(0.055f, -0.02f, 0.03f, 16);  // hub
  const Vec3 up(0, 1, 0);
  b.beam({-0.05f, 0, 0}, {-0.152f, 0, -0.01f}, 0.045f, 0.018f, up);
  b.beam({0.05f, 0, 0}, {0.152f, 0, -0.01f}, 0.045f, 0.018f, up);
  b.beam({0, 0, -0.05f}, {0, 0, -0.152f}, 0.04f, 0.018f, up);
  b.beam({0, -0.02f, 0}, {0, -0.30f, 0}, 0.06f, 0.06f, Vec3(0, 0, 1));  // column into the dashboard
  b.resetTransform();
}

void addPillarsAndRoof(MeshBuilder& b, int lining, int trim) {
  b.slot(lining);
  const Vec2 d = kScreenTop - kScreenBase;
  const Vec2 n = glm::normalize(Vec2(d.y, -d.x));
  const Vec3 out(0, n.y, n.x);
  for (float side : {-1.0f, 1.0f}) b.beam(onScreen(0.0f, side, 0.03f), onScreen(1.0f, side, 0.03f), 0.10f, 0.04f, out);
  b.beam(onScreen(0.97f, -1.0f, 0.03f), onScreen(0.97f, 1.0f, 0.03f), 0.09f, 0.04f, out);  // header
  b.box({0.0f, 1.395f, -0.57f}, {1.20f, 0.03f, 1.14f});                                    // roof lining
  b.slot(trim);
  b.box({0.0f, 1.275f, 0.21f}, {0.19f, 0.055f, 0.025f});  // mirror
  b.box({0.0f, 1.31f, 0.19f}, {0.025f, 0.04f, 0.02f});    // its stalk
}

}  // namespace

std::vector<Material::Defaults> carCockpitSlots(const MeshParams&) {
  return {
      matte(palette::hex(0x4A4F57)),                                  // dashboard
      glossy(palette::hex(0x101114), 0.3f),                           // wheel, hood, console, mirror
      matte(palette::hex(0x9A9DA3)),                                  // pillars and roof lining
      glowing(palette::hex(0xDDE8F5), Color(0.35f, 0.4f, 0.45f, 1)),  // dial rings
  };
}

MeshData buildCarCockpit(const MeshParams& p) {
  MeshBuilder b(carCockpitSlots(p));
  addDashboard(b, 0, 1, 3);
  addSteeringWheel(b, 1);
  addPillarsAndRoof(b, 2, 1);
  return b.finish();
}

}  // namespace bay
