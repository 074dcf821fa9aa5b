#include "app/game_icon.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace bay {

namespace {

using glm::vec2;
using glm::vec3;

vec3 rgb(unsigned hex) { return vec3(float((hex >> 16) & 0xFF), float((hex >> 8) & 0xFF), float(hex & 0xFF)) / 255.0f; }

// Signed distances in the icon's unit square (y down): negative inside.
float roundedBox(vec2 p, vec2 centre, vec2 half, float radius) {
  vec2 q = glm::abs(p - centre) - half + vec2(radius);
  return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float box(vec2 p, vec2 from, vec2 to) { return roundedBox(p, (from + to) * 0.5f, (to - from) * 0.5f, 0.0f); }
float circle(vec2 p, vec2 centre, float radius) { return glm::length(p - centre) - radius; }

// The letter P of the sign: a stem and a bowl of the same stroke.
float letterP(vec2 p) {
  const float stroke = 0.068f;
  const vec2 bowl(0.505f, 0.335f);
  const float outer = 0.102f;
  float d = box(p, vec2(0.405f, 0.233f), vec2(0.405f + stroke, 0.567f));
  float ring = std::max(circle(p, bowl, outer), -circle(p, bowl, outer - stroke));
  ring = std::max(ring, 0.46f - p.x);  // the right half, met by the bars
  d = std::min(d, ring);
  d = std::min(d, box(p, vec2(0.44f, bowl.y - outer), vec2(bowl.x + 0.001f, bowl.y - outer + stroke)));
  d = std::min(d, box(p, vec2(0.44f, bowl.y + outer - stroke), vec2(bowl.x + 0.001f, bowl.y + outer)));
  return d;
}

// The colour at p, and whether the rounded square covers p at all.
vec3 shade(vec2 p, float& cover) {
  cover = roundedBox(p, vec2(0.5f), vec2(0.5f), 0.19f) < 0.0f ? 1.0f : 0.0f;
  const float horizon = 0.64f;
  vec3 c;
  if (p.y < horizon) {
    c = glm::mix(rgb(0x7FB8E6), rgb(0xE4F1FA), p.y / horizon);
  } else {
    c = rgb(0x3B3F45);
    // The bay: two side lines and the back line, in the markings' white.
    const float line = 0.035f;
    if (box(p, vec2(0.16f, 0.70f), vec2(0.16f + line, 1.0f)) < 0 ||
        box(p, vec2(0.84f - line, 0.70f), vec2(0.84f, 1.0f)) < 0 ||
        box(p, vec2(0.16f, 0.70f), vec2(0.84f, 0.70f + line)) < 0)
      c = rgb(0xF2F2F2);
  }
  // The sign on its post: white rim, blue face, white letter.
  if (box(p, vec2(0.475f, 0.6f), vec2(0.525f, 0.9f)) < 0) c = rgb(0x9AA3AD);
  const vec2 sign(0.5f, 0.40f);
  if (circle(p, sign, 0.285f) < 0) c = rgb(0xF2F2F2);
  if (circle(p, sign, 0.255f) < 0) c = rgb(0x2E9BFF);
  if (letterP(p) < 0) c = rgb(0xFFFFFF);
  return c;
}

}  // namespace

Picture drawGameIcon(int size) {
  Picture out;
  if (size <= 0) return out;
  out.width = out.height = size;
  out.rgba.resize(std::size_t(size) * std::size_t(size) * 4);
  constexpr int kSamples = 4;  // per side, per pixel
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      vec3 colour(0.0f);
      float covered = 0.0f;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const vec2 p((float(x) + (float(sx) + 0.5f) / kSamples) / float(size),
                       (float(y) + (float(sy) + 0.5f) / kSamples) / float(size));
          float cover = 0.0f;
          const vec3 c = shade(p, cover);
          colour += c * cover;
          covered += cover;
        }
      std::uint8_t* px = &out.rgba[(std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4];
      const vec3 c = covered > 0.0f ? colour / covered : vec3(0.0f);
      for (int k = 0; k < 3; ++k) px[k] = std::uint8_t(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
      px[3] = std::uint8_t(std::lround(covered / float(kSamples * kSamples) * 255.0f));
    }
  return out;
}

}  // namespace bay
