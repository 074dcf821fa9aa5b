// The sky: a dome at the far plane, its gradient and sun halo worked out per vertex. Drawn after
// the solid passes, it paints every pixel nothing else covered, so the colour is never cleared.
#pragma once

#include <string>

#include "engine/render/gpu/shader_program.h"
#include "engine/render/render_stats.h"
#include "engine/render/scene_environment.h"

namespace bay {

class SkyPass {
public:
  bool buildProgram(std::string& error);
  void createBuffers();  // the dome
  void release();

  void draw(const SceneEnvironment& env, RenderStats& stats);
  // Without a camera there is nothing to look through: the frame is the horizon's colour.
  static void clearWithoutCamera(const SceneEnvironment& env, glm::ivec2 size);

private:
  ShaderProgram program_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLsizei indices_ = 0;
};

}  // namespace bay
