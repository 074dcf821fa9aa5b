// The sun's shadow map. It covers a sphere around the part of the view near the camera and moves
// in coarse steps, so while the camera stays within a step and nothing in it moves, the map drawn
// earlier is kept instead of being drawn again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/gpu/gl.h"
#include "platform/math.h"

namespace bay {

struct ShadowPlacement {
  Mat4 viewProj{1.0f};  // world to the map's clip space
  Mat4 sample{1.0f};    // world to map texture coordinates and depth (0..1)
  float halfExtent = 0.0f;
  float texelWorld = 0.0f;  // metres per texel
  Vec3 center{0.0f};
  Vec3 toSun{0.0f, 1.0f, 0.0f};
};

// A rectangle of map texels.
struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 past the end
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  TexelRect united(const TexelRect& o) const;
  bool overlaps(const TexelRect& o) const {
    return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
};

// One depth layer: what stands still is drawn only when it changes; the rectangles around what
// moves are cleared and drawn again each frame, the still casters reaching into them included.
class ShadowMap {
public:
  ~ShadowMap() { release(); }
  // (Re)creates the depth textures at `size`; false if the framebuffers can't be made.
  bool ensure(int size);
  void release();
  GLuint texture() const { return texture_; }  // sampled by the frame
  GLuint framebuffer() const { return fbo_; }
  int size() const { return size_; }

  // Where the map looks from for a sun direction and a sphere to cover.
  static ShadowPlacement place(Vec3 toSun, Vec3 focus, float radius, int size);
  // The texels a sphere's shadow may touch.
  static TexelRect texels(const ShadowPlacement& p, int size, Vec3 center, float radius);

  // What the still layer shows, to tell whether it must be drawn again.
  bool valid = false;
  std::uint64_t signature = 0;
  std::vector<TexelRect> moving;  // where moving casters were drawn last frame

private:
  GLuint texture_ = 0, fbo_ = 0;
  int size_ = 0;
};

}  // namespace bay
