// The sun's shadow map. It covers a sphere around the part of the view near the camera and moves
// in coarse steps, so while the camera stays within a step and nothing in it moves, the map drawn
// earlier is kept instead of being drawn again.
#pragma once

#include <cstdint>

#include "engine/render/gl.h"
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

class ShadowMap {
public:
  ~ShadowMap() { release(); }
  // (Re)creates the depth texture at `size`; false if the framebuffer can't be made.
  bool ensure(int size);
  void release();
  GLuint texture() const { return texture_; }
  GLuint framebuffer() const { return fbo_; }
  int size() const { return size_; }

  // Where the map looks from for a sun direction and a sphere to cover.
  static ShadowPlacement place(Vec3 toSun, Vec3 focus, float radius, int size);

  // What the current map shows, to tell whether it must be drawn again.
  bool valid = false;
  std::uint64_t signature = 0;

private:
  GLuint texture_ = 0, fbo_ = 0;
  int size_ = 0;
};

}  // namespace bay
