// Distance tiles for the canvas's rounded shapes, so a rounded rectangle, a circle or a ring
// draws as textured quads instead of working out its edge for every pixel, every frame (dear on
// a software rasteriser and on phones). A tile holds the top-left quarter of a shape of one
// corner radius and outline width: in its alpha, the distance to the shape's edge near the edge,
// which filters smoothly at any placement (coverage would blur where a curved edge falls between
// texels); the canvas's shader turns it into a one-pixel smoothed edge. Any size of that shape
// is drawn from it in nine pieces (corners mirrored, the straight parts stretched from its last
// row and column). Colour comes from the vertices, so one tile serves every colour.
#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "engine/render/texture/texture_store.h"
#include "platform/math.h"

namespace bay {

class CanvasAtlas {
public:
  static constexpr int kPageSize = 512;
  static constexpr int kMaxTile = 256;   // texels a side; larger corners get coarser texels
  static constexpr float kRange = 4.0f;  // pixels of distance (per texel's width) alpha 0..1 spans

  struct Tile {
    TextureId page = 0;
    glm::ivec2 origin{0};  // its top-left texel in the page
    int size = 0;          // texels a side
    float scale = 1.0f;    // shape pixels per texel
    // Texel t of the tile (0 at its outer edge) is at (t - 1) * scale pixels in from the shape's
    // edge: one texel of margin for the smoothed edge. `split` is where the straight part begins
    // (the centre of the last texel, in pixels from the edge).
    float split() const { return (float(size) - 1.5f) * scale; }
    // The page's uv of a point `u` pixels in from the shape's edge (negative: outside it).
    float uvX(float u) const { return (float(origin.x) + u / scale + 1.0f) / float(kPageSize); }
    float uvY(float v) const { return (float(origin.y) + v / scale + 1.0f) / float(kPageSize); }
    // What the shader multiplies the alpha's offset from one half by to get coverage, drawn at
    // one pixel per shape pixel.
    float sharpness() const { return kRange * scale; }
  };

  explicit CanvasAtlas(TextureStore& textures) : textures_(textures) {}

  // The tile of a shape with corner `radius` and outline `stroke` (0: filled), in pixels; both
  // are rounded to a quarter pixel. Made on first use.
  const Tile& corner(float radius, float stroke);
  // A block of opaque white every plain fill samples, so fills and shapes share one batch.
  TextureId whitePage();
  Vec2 whiteUv() const { return Vec2(2.0f / float(kPageSize)); }

  std::size_t tileCount() const { return tiles_.size(); }
  std::size_t pageCount() const { return pages_.size(); }
  // Signed distance (pixels, negative inside) to the edge of a filled or outlined rounded
  // rectangle from a point `u`, `v` pixels in from its top and left edges, near that corner.
  static float distance(float u, float v, float radius, float stroke);

private:
  struct Page {
    TextureId texture;
    int x = 0, y = 0, rowHeight = 0;  // the shelf being filled
  };
  // Room for a square of `size` texels (with a texel of clear gap round it) in some page.
  std::pair<TextureId, glm::ivec2> place(int size);
  Page& newPage();

  TextureStore& textures_;
  std::vector<Page> pages_;
  std::map<std::pair<int, int>, Tile> tiles_;  // by radius and stroke in quarter pixels
};

}  // namespace bay
