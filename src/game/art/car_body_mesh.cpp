// The hatchback: a lower body extruded from its side profile with wheel arches and bevelled
// edges, a tapered glasshouse with windows, lights, grille, plates, mirrors and door lines.
// 4.1 m long, 1.74 m wide; origin on the ground under the middle of the car, facing +Z.
#include <cmath>

#include "art/builders.h"
#include "platform/mesh_builder.h"

namespace bay {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfWidth = 0.87f;
constexpr float kBevel = 0.05f;
constexpr float kBeltY = 0.90f, kRoofY = 1.44f;
constexpr float kBeltHalfWidth = 0.80f, kRoofHalfWidth = 0.63f;

struct ProfilePoint {
  Vec2 zy;
  int slot;  // slot of the edge from this point to the next
};

// The side profile of the lower body, counter-clockwise in (z, y).
std::vector<ProfilePoint> lowerProfile(const BodySlots& s, bool low) {
  std::vector<ProfilePoint> p;
  auto add = [&](float z, float y, int slot) { p.push_back({{z, y}, slot}); };
  add(1.98f, 0.24f, s.paint);
  add(2.04f, 0.32f, s.paint);
  add(2.06f, 0.48f, s.paint);
  add(2.04f, 0.62f, s.paint);
  add(1.98f, 0.72f, s.paint);
  add(1.80f, 0.78f, s.paint);
  add(1.50f, 0.84f, s.paint);
  add(1.20f, 0.875f, s.paint);
  add(0.90f, 0.90f, s.paint);
  add(-1.55f, 0.975f, s.paint);
  add(-1.86f, 0.98f, s.paint);
  add(-1.97f, 0.95f, s.paint);
  add(-2.04f, 0.85f, s.paint);
  add(-2.06f, 0.62f, s.paint);
  add(-2.04f, 0.40f, s.paint);
  add(-1.99f, 0.29f, s.paint);
  add(-1.93f, 0.24f, s.trim);
  // Wheel arches, over the top from the rear side to the front side of each wheel.
  const float r = 0.39f, yc = kWheelRadius;
  const float start = std::asin((0.24f - yc) / r);  // where the arch meets the sill line
  for (float zc : {-kWheelZ, kWheelZ}) {
    const int steps = low ? 6 : 12;
    for (int i = 0; i <= steps; ++i) {
      float a = (kPi - start) - (kPi - 2 * start) * float(i) / steps;
      add(zc + r * std::cos(a), yc + r * std::sin(a), s.trim);
    }
  }
  return p;
}

// Smooth normals across gentle turns of a profile, hard edges at sharp ones; per edge end.
std::pair<Vec2, Vec2> edgeEndNormals(const std::vector<Vec2>& pts, std::size_t i) {
  std::size_t n = pts.size();
  auto normalOf = [&](std::size_t e) {
    Vec2 d = pts[(e + 1) % n] - pts[e];
    return glm::normalize(Vec2(d.y, -d.x));
  };
  Vec2 self = normalOf(i), prev = normalOf((i + n - 1) % n), next = normalOf((i + 1) % n);
  const float smoothCos = std::cos(35.0f * kPi / 180.0f);
  Vec2 a = glm::dot(self, prev) > smoothCos ? glm::normalize(self + prev) : self;
  Vec2 b = glm::dot(self, next) > smoothCos ? glm::normalize(self + next) : self;
  return {a, b};
}

void addLowerBody(MeshBuilder& b, const BodySlots& s, bool low) {
  std::vector<ProfilePoint> prof = lowerProfile(s, low);
  std::vector<Vec2> pts;
  for (auto& p : prof) pts.push_back(p.zy);
  std::vector<Vec2> inset = insetPolygon(pts, kBevel);
  const float xi = kHalfWidth - kBevel;
  const std::size_t n = pts.size();
  // The rounded band around the profile.
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t j = (i + 1) % n;
    b.slot(prof[i].slot);
    auto [na, nb] = edgeEndNormals(pts, i);
    Vec3 n0(0, na.y, na.x), n1(0, nb.y, nb.x);
    float len = glm::length(pts[j] - pts[i]);
    std::uint32_t a0 = b.vertex(Vec3(-xi, pts[i].y, pts[i].x), n0, {0, 0});
    std::uint32_t a1 = b.vertex(Vec3(xi, pts[i].y, pts[i].x), n0, {2 * xi, 0});
    std::uint32_t b1 = b.vertex(Vec3(xi, pts[j].y, pts[j].x), n1, {2 * xi, len});
    std::uint32_t b0 = b.vertex(Vec3(-xi, pts[j].y, pts[j].x), n1, {0, len});
    b.triangle(a0, a1, b1);
    b.triangle(a0, b1, b0);
    // Bevels down to the flat sides.
    for (float side : {-1.0f, 1.0f}) {
      Vec3 sideN(side, 0, 0);
      Vec3 m0 = glm::normalize(n0 + sideN), m1 = glm::normalize(n1 + sideN);
      std::uint32_t c0 = b.vertex(Vec3(side * xi, pts[i].y, pts[i].x), m0, {0, 0});
      std::uint32_t c1 = b.vertex(Vec3(side * xi, pts[j].y, pts[j].x), m1, {0, len});
      std::uint32_t d1 = b.vertex(Vec3(side * kHalfWidth, inset[j].y, inset[j].x), m1, {kBevel, len});
      std::uint32_t d0 = b.vertex(Vec3(side * kHalfWidth, inset[i].y, inset[i].x), m0, {kBevel, 0});
      b.triangle(c0, c1, d1);
      b.triangle(c0, d1, d0);
    }
  }
  // Flat sides.
  b.slot(s.paint);
  std::vector<std::uint32_t> tris = triangulate(inset);
  for (float side : {-1.0f, 1.0f}) {
    std::vector<std::uint32_t> ids;
    for (Vec2 p : inset) ids.push_back(b.vertex(Vec3(side * kHalfWidth, p.y, p.x), Vec3(side, 0, 0), Vec2(p.x, p.y)));
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) b.triangle(ids[tris[t]], ids[tris[t + 1]], ids[tris[t + 2]]);
  }
}

float glassHalfWidth(float y) {
  float t = glm::clamp((y - kBeltY) / (kRoofY - kBeltY), 0.0f, 1.0f);
  return kBeltHalfWidth + (kRoofHalfWidth - kBeltHalfWidth) * t;
}

// A point on the tapered side of the glasshouse, `out` metres off its surface.
Vec3 glassSide(Vec2 zy, float side, float out = 0.0f) {
  Vec3 n = glm::normalize(Vec3(side * (kRoofY - kBeltY), kBeltHalfWidth - kRoofHalfWidth, 0));
  return Vec3(side * glassHalfWidth(zy.y), zy.y, zy.x) + n * out;
}

void addGlasshouse(MeshBuilder& b, const BodySlots& s) {
  // Counter-clockwise in (z, y); the last edge runs along the belt line, hidden in the body.
  const std::vector<Vec2> g = {{0.92f, 0.895f}, {0.12f, 1.37f},  {-0.02f, 1.42f}, {-1.18f, 1.44f},
                               {-1.42f, 1.41f}, {-1.80f, 1.02f}, {-1.86f, 0.975f}};
  const bool glassEdge[] = {true, false, false, false, true, false, false};
  for (std::size_t i = 0; i + 1 < g.size(); ++i) {
    Vec2 p = g[i], q = g[i + 1];
    Vec2 d = q - p;
    Vec2 n2 = glm::normalize(Vec2(d.y, -d.x));
    Vec3 n(0, n2.y, n2.x);
    auto at = [&](float along, float across) {  // across: -1 .. 1 from one side to the other
      Vec2 zy = p + d * along;
      return Vec3(across * glassHalfWidth(zy.y), zy.y, zy.x);
    };
    auto cell = [&](float a0, float a1, float c0, float c1, int slot) {
      b.slot(slot);
      std::uint32_t v0 = b.vertex(at(a0, c0), n, {c0, a0}), v1 = b.vertex(at(a0, c1), n, {c1, a0});
      std::uint32_t v2 = b.vertex(at(a1, c1), n, {c1, a1}), v3 = b.vertex(at(a1, c0), n, {c0, a1});
      b.triangle(v0, v1, v2);
      b.triangle(v0, v2, v3);
    };
    if (!glassEdge[i]) {
      cell(0, 1, -1, 1, s.paint);
      continue;
    }
    // A glass pane framed by paint on all four sides.
    const float frameAlong = 0.07f / glm::length(d), frameAcross = 0.09f;
    const float as[] = {0.0f, frameAlong, 1.0f - frameAlong, 1.0f};
    const float cs[] = {-1.0f, -1.0f + frameAcross, 1.0f - frameAcross, 1.0f};
    for (int a = 0; a < 3; ++a)
      for (int c = 0; c < 3; ++c) cell(as[a], as[a + 1], cs[c], cs[c + 1], a == 1 && c == 1 ? s.glass : s.paint);
  }
  // Sides: a painted frame (the pillars) around one window.
  std::vector<Vec2> window = insetPolygon(g, 0.065f);
  std::vector<std::uint32_t> tris = triangulate(window);
  for (float side : {-1.0f, 1.0f}) {
    Vec3 n = glm::normalize(Vec3(side * (kRoofY - kBeltY), kBeltHalfWidth - kRoofHalfWidth, 0));
    b.slot(s.paint);
    for (std::size_t i = 0; i < g.size(); ++i) {
      std::size_t j = (i + 1) % g.size();
      std::uint32_t a = b.vertex(glassSide(g[i], side), n, g[i]), c = b.vertex(glassSide(g[j], side), n, g[j]);
      std::uint32_t d = b.vertex(glassSide(window[j], side), n, window[j]);
      std::uint32_t e = b.vertex(glassSide(window[i], side), n, window[i]);
      b.triangle(a, c, d);
      b.triangle(a, d, e);
    }
    b.slot(s.glass);
    std::vector<std::uint32_t> ids;
    for (Vec2 p : window) ids.push_back(b.vertex(glassSide(p, side), n, p));
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) b.triangle(ids[tris[t]], ids[tris[t + 1]], ids[tris[t + 2]]);
    // The B pillar over the glass, between the doors.
    b.slot(s.paint);
    const float z0 = -0.40f, z1 = -0.30f, y0 = kBeltY, y1 = 1.43f;
    Vec3 q0 = glassSide({z0, y0 + 0.05f}, side, 0.006f), q1 = glassSide({z1, y0 + 0.05f}, side, 0.006f);
    Vec3 q2 = glassSide({z1, y1}, side, 0.006f), q3 = glassSide({z0, y1}, side, 0.006f);
    std::uint32_t i0 = b.vertex(q0, n, {0, 0}), i1 = b.vertex(q1, n, {0.1f, 0});
    std::uint32_t i2 = b.vertex(q2, n, {0.1f, 0.5f}), i3 = b.vertex(q3, n, {0, 0.5f});
    b.triangle(i0, i1, i2);
    b.triangle(i0, i2, i3);
  }
}

void addDetails(MeshBuilder& b, const BodySlots& s, bool low) {
  // Cabin: dark shapes seen through the tinted glass.
  b.slot(s.interior);
  b.box({0, 0.80f, -0.45f}, {1.24f, 0.30f, 2.60f});
  b.box({0, 0.93f, 0.40f}, {1.30f, 0.14f, 0.24f});  // dashboard, under the windscreen
  for (float x : {-0.36f, 0.36f}) {
    if (low) break;
    b.box({x, 1.05f, -0.30f}, {0.48f, 0.50f, 0.14f});  // front seat backs
    b.box({x, 1.33f, -0.32f}, {0.26f, 0.14f, 0.12f});  // head rests
  }
  if (!low) b.box({0, 1.02f, -1.05f}, {1.20f, 0.44f, 0.14f});  // rear bench

  // Lights.
  b.slot(s.headlights);
  for (float x : {-0.64f, 0.64f}) b.roundedBox({x, 0.625f, 2.0f}, {0.30f, 0.11f, 0.10f}, 0.03f, 2);
  b.slot(s.taillights);
  for (float x : {-0.63f, 0.63f}) b.roundedBox({x, 0.835f, -2.0f}, {0.30f, 0.12f, 0.10f}, 0.03f, 2);

  // Grille, intakes, bumpers, sills.
  b.slot(s.trim);
  b.roundedBox({0, 0.53f, 2.035f}, {0.78f, 0.10f, 0.06f}, 0.02f, 1);
  b.roundedBox({0, 0.275f, 2.0f}, {1.10f, 0.06f, 0.05f}, 0.02f, 1);
  b.roundedBox({0, 0.315f, -2.012f}, {1.46f, 0.09f, 0.06f}, 0.02f, 1);
  for (float side : {-1.0f, 1.0f}) {
    b.box({side * 0.868f, 0.275f, 0.0f}, {0.02f, 0.07f, 1.72f});
    // Door lines and handles, seen only up close.
    if (!low) {
      for (float z : {0.84f, -0.33f}) b.box({side * kHalfWidth, 0.62f, z}, {0.006f, 0.56f, 0.014f});
      b.box({side * kHalfWidth, 0.81f, -1.18f}, {0.006f, 0.18f, 0.014f});  // above the rear arch
      for (float z : {0.42f, -0.66f}) b.roundedBox({side * 0.876f, 0.86f, z}, {0.02f, 0.03f, 0.13f}, 0.008f, 1);
    }
    // Mirrors on short stalks.
    b.box({side * 0.885f, 0.985f, 0.80f}, {0.06f, 0.035f, 0.06f});
    b.slot(s.paint);
    b.roundedBox({side * 0.95f, 1.005f, 0.78f}, {0.11f, 0.095f, 0.17f}, 0.035f, 2);
    b.slot(s.trim);
  }
  // Number plates, front and rear.
  b.slot(s.plate);
  b.roundedBox({0, 0.39f, 2.066f}, {0.52f, 0.12f, 0.02f}, 0.008f, 1);
  b.roundedBox({0, 0.55f, -2.066f}, {0.52f, 0.12f, 0.02f}, 0.008f, 1);
}

}  // namespace

void addCarBody(MeshBuilder& b, const BodySlots& s, bool low) {
  addLowerBody(b, s, low);
  addGlasshouse(b, s);
  addDetails(b, s, low);
}

std::vector<Material::Defaults> carBodySlots(const MeshParams&) {
  return {
      glossy(palette::hex(0xFFFFFF), 0.7f),                            // paint
      glossy(palette::hex(0x1B2631, 0.7f), 0.9f),                      // glass
      glossy(palette::hex(0x1E1E1E), 0.2f),                            // trim
      glowing(palette::hex(0xF4F6F8), Color(0.55f, 0.55f, 0.5f, 1)),   // headlights
      glowing(palette::hex(0xC0392B), Color(0.18f, 0.02f, 0.02f, 1)),  // tail lights
      matte(palette::hex(0x2A2D33)),                                   // interior
      matte(palette::hex(0xF2F2F2)),                                   // plates
  };
}

MeshData buildCarBody(const MeshParams& p) {
  MeshBuilder b(carBodySlots(p));
  addCarBody(b, {0, 1, 2, 3, 4, 5, 6});
  return b.finish();
}

MeshData buildCarBodyLow(const MeshParams& p) {
  MeshBuilder b(carBodySlots(p));
  addCarBody(b, {0, 1, 2, 3, 4, 5, 6}, true);
  return b.finish();
}

}  // namespace bay
