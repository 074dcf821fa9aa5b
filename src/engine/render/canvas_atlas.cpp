#include "engine/render/canvas_atlas.h"

#include <algorithm>
#include <cmath>

namespace bay {

namespace {
constexpr int kWhite = 4;  // the white block's side, at the first page's top-left
}

float CanvasAtlas::distance(float u, float v, float radius, float stroke) {
  // The corner circle's centre is `radius` in from both edges; beyond it the edges run straight.
  const Vec2 q(radius - u, radius - v);
  const float d = glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  return stroke > 0.0f ? std::max(d, -(d + stroke)) : d;  // an outline: inside its band only
}

CanvasAtlas::Page& CanvasAtlas::newPage() {
  // White, and clear: filtering across a tile's edge then only fades its coverage, never its colour.
  std::vector<std::uint8_t> clear(std::size_t(kPageSize) * kPageSize * 4, 255);
  for (std::size_t i = 3; i < clear.size(); i += 4) clear[i] = 0;
  Page page{textures_.create(kPageSize, kPageSize, clear.data())};
  if (pages_.empty()) {
    std::vector<std::uint8_t> white(std::size_t(kWhite) * kWhite * 4, 255);
    textures_.update(page.texture, 0, 0, kWhite, kWhite, white.data());
    page.x = kWhite + 1;
    page.rowHeight = kWhite;
  }
  pages_.push_back(page);
  return pages_.back();
}

TextureId CanvasAtlas::whitePage() {
  if (pages_.empty()) newPage();
  return pages_.front().texture;
}

std::pair<TextureId, glm::ivec2> CanvasAtlas::place(int size) {
  if (pages_.empty()) newPage();
  auto fits = [&](Page& p) {
    if (p.x + size + 1 > kPageSize) {  // the next shelf
      p.y += p.rowHeight + 1;
      p.x = 0;
      p.rowHeight = 0;
    }
    return p.y + size + 1 <= kPageSize;
  };
  Page* page = &pages_.back();
  if (!fits(*page)) page = &newPage();
  // A clear texel on the tile's left and top keeps its neighbours out of its filtered edge.
  glm::ivec2 at(page->x + 1, page->y + 1);
  page->x += size + 1;
  page->rowHeight = std::max(page->rowHeight, size + 1);
  return {page->texture, at};
}

const CanvasAtlas::Tile& CanvasAtlas::corner(float radius, float stroke) {
  const int rq = int(std::lround(std::max(radius, 0.0f) * 4)), sq = int(std::lround(std::max(stroke, 0.0f) * 4));
  auto found = tiles_.find({rq, sq});
  if (found != tiles_.end()) return found->second;
  radius = float(rq) / 4, stroke = float(sq) / 4;
  // The straight part must begin beyond the corner's arc and the outline's inner edge, with
  // half a pixel to spare for the smoothing.
  const float reach = std::max(radius + 0.5f, stroke > 0.0f ? stroke + 1.0f : 0.5f);
  Tile tile;
  tile.scale = std::max(1.0f, reach / (float(kMaxTile) - 1.5f));
  tile.size = std::clamp(int(std::ceil(reach / tile.scale + 1.5f)), 2, kMaxTile);
  std::vector<std::uint8_t> rgba(std::size_t(tile.size) * tile.size * 4, 255);
  for (int y = 0; y < tile.size; ++y)
    for (int x = 0; x < tile.size; ++x) {
      const float u = (float(x) - 0.5f) * tile.scale, v = (float(y) - 0.5f) * tile.scale;
      const float a = std::clamp(0.5f - distance(u, v, radius, stroke) / tile.sharpness(), 0.0f, 1.0f);
      rgba[(std::size_t(y) * tile.size + x) * 4 + 3] = std::uint8_t(std::lround(a * 255.0f));
    }
  auto [page, origin] = place(tile.size);
  tile.page = page;
  tile.origin = origin;
  textures_.update(page, origin.x, origin.y, tile.size, tile.size, rgba.data());
  return tiles_.emplace(std::pair{rq, sq}, tile).first->second;
}

}  // namespace bay
