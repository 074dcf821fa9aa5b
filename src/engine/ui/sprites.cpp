#include "engine/ui/sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "platform/math.h"

namespace bay {

namespace {

constexpr float kPi = 3.14159265f;

// Draws a picture from a coverage function: `shade` gives colour and coverage (alpha) of the
// point (x, y) in -1..1, y down. Four samples a pixel smooth the edges.
Picture paint(int size, const std::function<Color(Vec2)>& shade) {
  Picture p{size, size, std::vector<std::uint8_t>(std::size_t(size) * size * 4)};
  const float offsets[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Color sum(0.0f);
      for (auto& o : offsets) {
        Vec2 q((x + o[0]) / size * 2 - 1, (y + o[1]) / size * 2 - 1);
        Color c = shade(q);
        sum += Color(Vec3(c) * c.a, c.a);
      }
      sum /= 4.0f;
      Vec3 rgb = sum.a > 0 ? Vec3(sum) / sum.a : Vec3(0.0f);
      std::uint8_t* px = &p.rgba[(std::size_t(y) * size + x) * 4];
      for (int k = 0; k < 3; ++k) px[k] = std::uint8_t(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255));
      px[3] = std::uint8_t(std::lround(std::clamp(sum.a, 0.0f, 1.0f) * 255));
    }
  return p;
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab));
}

Picture makeCircle() {
  return paint(128, [](Vec2 q) { return Color(1, 1, 1, glm::length(q) <= 1.0f ? 1.0f : 0.0f); });
}

Picture makeRing() {
  return paint(128, [](Vec2 q) {
    float r = glm::length(q);
    return Color(1, 1, 1, r <= 1.0f && r >= 0.8f ? 1.0f : 0.0f);
  });
}

// The steering wheel: a dark grip ring with lighter grip marks, three spokes and a hub with
// a mark at the top, so its turn shows.
Picture makeWheel() {
  const Color grip(0.16f, 0.17f, 0.19f, 1), rim(0.3f, 0.32f, 0.35f, 1), spoke(0.55f, 0.57f, 0.6f, 1),
      accent(0.18f, 0.608f, 1.0f, 1);
  return paint(512, [&](Vec2 q) {
    float r = glm::length(q), a = std::atan2(q.y, q.x);
    if (r > 1.0f) return Color(0.0f);
    if (r >= 0.78f) {
      if (r >= 0.97f || r <= 0.8f) return rim;
      bool top = std::fabs(a + kPi / 2) < 0.12f;  // the centre mark at twelve o'clock
      if (top) return accent;
      bool mark = std::fmod(a + 2 * kPi, kPi / 12) < 0.05f;
      return mark ? rim : grip;
    }
    if (r <= 0.26f) return r >= 0.22f ? rim : Color(0.22f, 0.23f, 0.26f, 1);
    const Vec2 ends[3] = {{-0.8f, 0.05f}, {0.8f, 0.05f}, {0.0f, 0.8f}};
    for (Vec2 e : ends)
      if (segmentDistance(q, Vec2(0.0f), e) < 0.09f) return spoke;
    return Color(0.0f);
  });
}

// An arrow pointing right; turn it with the picture's uv (or a mirrored rect) for left.
Picture makeArrow() {
  return paint(128, [](Vec2 q) {
    bool head = q.x >= 0.05f && q.x <= 0.75f && std::fabs(q.y) <= (0.75f - q.x) * 1.0f;
    bool shaft = q.x >= -0.7f && q.x < 0.1f && std::fabs(q.y) <= 0.22f;
    return Color(1, 1, 1, head || shaft ? 1.0f : 0.0f);
  });
}

// A pedal face: ridges across a rounded plate.
Picture makePedal() {
  return paint(256, [](Vec2 q) {
    Vec2 d = glm::abs(q) - Vec2(0.62f, 0.82f);
    float outside = glm::length(glm::max(d, Vec2(0.0f))) - 0.18f;
    if (outside > 0) return Color(0.0f);
    bool ridge = std::fmod(q.y + 2.0f, 0.28f) < 0.1f && std::fabs(q.x) < 0.55f;
    return ridge ? Color(0.7f, 0.7f, 0.72f, 1) : Color(1, 1, 1, 1);
  });
}

}  // namespace

const Picture* builtinSprite(std::string_view name) {
  static std::map<std::string, Picture, std::less<>> made;
  if (auto it = made.find(name); it != made.end()) return &it->second;
  Picture p;
  if (name == "circle")
    p = makeCircle();
  else if (name == "ring")
    p = makeRing();
  else if (name == "wheel")
    p = makeWheel();
  else if (name == "arrow")
    p = makeArrow();
  else if (name == "arrow_left") {
    p = makeArrow();
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width / 2; ++x)
        for (int k = 0; k < 4; ++k)
          std::swap(p.rgba[(std::size_t(y) * p.width + x) * 4 + k],
                    p.rgba[(std::size_t(y) * p.width + p.width - 1 - x) * 4 + k]);
  } else if (name == "pedal")
    p = makePedal();
  else
    return nullptr;
  return &made.emplace(std::string(name), std::move(p)).first->second;
}

std::vector<std::string_view> builtinSpriteNames() {
  return {"circle", "ring", "wheel", "arrow", "arrow_left", "pedal"};
}

}  // namespace bay
