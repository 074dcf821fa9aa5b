// Where the 3D pass draws: the target itself, or a framebuffer of its own when it runs at a
// lower resolution, multisampled or smoothed afterwards, with the buffer it is resolved into.
#pragma once

#include "engine/render/gpu/gl.h"
#include "engine/render/render_settings.h"
#include "platform/math.h"

namespace bay {

class Log;

// The 3D pass of one frame: its size, samples, and whether it is drawn offscreen and smoothed.
struct SceneTarget {
  glm::ivec2 size{1};
  int samples = 0;
  bool offscreen = false;
  bool smooth = false;  // the edge-smoothing pass runs over it
};

class SceneFramebuffer {
public:
  explicit SceneFramebuffer(Log& log) : log_(log) {}
  void release();

  // Picks the pass's target for the target framebuffer `fbo` of `size`, binds it and clears its
  // depth; its old colours are only forgotten, as the sky covers every pixel.
  SceneTarget begin(const RenderSettings& settings, unsigned fbo, glm::ivec2 size);

  GLuint framebuffer() const { return fbo_; }
  GLuint resolveFramebuffer() const { return resolveFbo_; }
  GLuint colorTexture() const { return texture_; }  // the colour when not multisampled

private:
  // False, with a warning, when the driver won't take them: the pass then draws into the target.
  bool ensure(glm::ivec2 size, int samples, bool resolve);
  bool makePassBuffers(glm::ivec2 size, int samples);
  bool makeResolveBuffer(glm::ivec2 size);

  Log& log_;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  GLuint texture_ = 0;  // the colour when not multisampled, which edge smoothing reads
  // Multisampled or smoothed frames land here before they are scaled into the target.
  GLuint resolveFbo_ = 0, resolveColor_ = 0;
  glm::ivec2 size_{0}, resolveSize_{0};
  int samples_ = 0;
};

}  // namespace bay
