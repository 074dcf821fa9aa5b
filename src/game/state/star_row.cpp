/*
 * Draws a row of stars pixel by pixel from a signed distance and hands the picture to the object's
 * RawImage. show() runs at start and on every late frame; it prefers a count read from the Image's
 * sprite name over the field, and returns early while the count is unchanged. Finished pictures
 * stay in one cache that all rows share.
 */
#include "state/star_row.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <string_view>
#include <utility>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace bay {

namespace {

constexpr int kCell = 128;  // pixels per star, square
constexpr std::string_view kSpritePrefix = "stars_";

// Signed distance in pixels from p to a five-pointed star centred at c, point up (negative inside).
float starDistance(Vec2 p, Vec2 c, float outer, float inner) {
  // Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first is at
  // -90 degrees, which is up because y grows downwards.
  std::array<Vec2, 10> v;
  for (int k = 0; k < 10; ++k) {
    const float a = (-90.0f + 36.0f * float(k)) * 3.14159265f / 180.0f;
    v[std::size_t(k)] = c + Vec2(std::cos(a), std::sin(a)) * (k % 2 == 0 ? outer : inner);
  }
  float dist = 1e9f;
  bool inside = false;
  // j trails i by one and starts at the last corner, so the closing edge is covered too.
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const Vec2 a = v[j], b = v[i], ab = b - a;
    // Clamping t keeps the nearest point on the edge itself; past either end it is the corner.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    dist = std::min(dist, glm::length(p - (a + t * ab)));
    // Even-odd test: each edge crossed on the way to +x flips the result. The first condition also
    // rules out level edges, so the division is never by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ab.x) inside = !inside;
  }
  return inside ? -dist : dist;
}

Picture drawRow(int earned, int total) {
  Picture pic{kCell * total, kCell, std::vector<std::uint8_t>(std::size_t(kCell) * total * kCell * 4)};
  const Color goldTop(1.0f, 0.85f, 0.38f, 1.0f), goldBottom(1.0f, 0.71f, 0.16f, 1.0f);  // about #FFC83D
  const Color goldEdge(0.70f, 0.45f, 0.09f, 1.0f);
  const Color emptyFill(0.11f, 0.14f, 0.19f, 0.35f), emptyEdge(0.58f, 0.62f, 0.68f, 1.0f);
  // Growing the star by `round`, 6.4 pixels, rounds its points; `edge`, about 8.3 pixels, is the
  // rim's width.
  const float round = kCell * 0.05f, edge = kCell * 0.065f;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell * total; ++x) {
      const int star = x / kCell;
      const Vec2 c(kCell * (float(star) + 0.5f), kCell * 0.53f);
      // A tip reaches 51.2 + 6.4 = 57.6 pixels, less than half a cell, so measuring only this
      // cell's star cuts nothing off.
      const float d = starDistance(Vec2(float(x) + 0.5f, float(y) + 0.5f), c, kCell * 0.40f, kCell * 0.20f) - round;
      const bool gold = star < earned;
      const float t = std::clamp((float(y) - kCell * 0.1f) / (kCell * 0.8f), 0.0f, 1.0f);
      const Color fill = gold ? goldTop + (goldBottom - goldTop) * t : emptyFill;
      const Color rim = gold ? goldEdge : emptyEdge;
      // Edges are smoothed over a pixel by the distance itself.
      const float inFill = std::clamp(0.5f - (d + edge), 0.0f, 1.0f);
      // Coverage is 1 half a pixel inside the outline, 0.5 on it and 0 half a pixel outside.
      const float inStar = std::clamp(0.5f - d, 0.0f, 1.0f);
      Color col = rim + (fill - rim) * inFill;
      col.a *= inStar;
      std::uint8_t* px = &pic.rgba[(std::size_t(y) * pic.width + x) * 4];
      for (int k = 0; k < 3; ++k) px[k] = std::uint8_t(std::lround(std::clamp(col[k], 0.0f, 1.0f) * 255));
      px[3] = std::uint8_t(std::lround(std::clamp(col.a, 0.0f, 1.0f) * 255));
    }
  return pic;
}

}  // namespace

std::shared_ptr<const Picture> starRowPicture(int earned, int total) {
  total = std::clamp(total, 1, 5);
  // Clamping before the lookup lets (7, 3) and (3, 3) share one picture.
  earned = std::clamp(earned, 0, total);
  static std::map<std::pair<int, int>, std::shared_ptr<const Picture>> made;
  auto& p = made[{earned, total}];
  if (!p) p = std::make_shared<const Picture>(drawRow(earned, total));
  return p;
}

void StarRow::show() {
  int count = earned;
  if (const Image* image = object().getComponent<Image>()) {
    std::string_view s = image->sprite;
    if (s.starts_with(kSpritePrefix)) {
      s.remove_prefix(kSpritePrefix.size());
      int n = 0;
      auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
      if (ec == std::errc() && end == s.data() + s.size()) count = n;
    }
  }
  // shown_ starts at -1, so a first count of 0 is still drawn.
  if (count == shown_) return;
  shown_ = count;
  if (RawImage* raw = object().getComponent<RawImage>()) raw->setPicture(starRowPicture(count, total));
}

}  // namespace bay
