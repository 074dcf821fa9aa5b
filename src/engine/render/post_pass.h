// After the 3D pass: edge smoothing over it when it is not multisampled, at its resolution, then
// the resolve and the scale up into the target.
#pragma once

#include <string>

#include "engine/render/gpu/shader_program.h"
#include "engine/render/render_stats.h"
#include "engine/render/scene_framebuffer.h"

namespace bay {

class PostPass {
public:
  bool buildProgram(std::string& error);
  void createBuffers();
  void release();

  // A smaller, smoothed or multisampled 3D pass is resolved and scaled into `fbo` of `size`.
  void finish(const SceneTarget& target, const SceneFramebuffer& from, unsigned fbo, glm::ivec2 size,
              RenderStats& stats);

private:
  // The pass's colour read back through the edge-smoothing program into `into`, at its size.
  void smoothEdges(const SceneTarget& target, const SceneFramebuffer& from, unsigned into, RenderStats& stats);

  ShaderProgram edgeSmooth_;
  GLuint emptyVao_ = 0;  // full-screen passes need no vertex data
};

}  // namespace bay
