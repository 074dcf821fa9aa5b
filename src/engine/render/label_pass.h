// 3D text: each label's glyphs as quads in the world, drawn over the solid scene, blended for
// their smooth edges, farthest first.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/gpu/shader_program.h"
#include "engine/render/render_stats.h"
#include "engine/render/scene_environment.h"
#include "engine/render/texture/texture_store.h"

namespace bay {

class FontLibrary;

class LabelPass {
public:
  LabelPass(TextureStore& textures, FontLibrary& fonts) : textures_(textures), fonts_(fonts) {}

  bool buildProgram(std::string& error);
  void createBuffers();
  void release();

  // Forgets the last frame's labels.
  void beginGather();
  // A label's glyphs, in runs that share an atlas page and a distance.
  void add(TextLabel3D& label, const SceneEnvironment& env);
  void draw(const SceneEnvironment& env, RenderStats& stats);

private:
  struct Vertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
  };
  struct Run {
    float distance;
    TextureId page;
    std::size_t first, count;  // vertices
  };

  TextureStore& textures_;
  FontLibrary& fonts_;
  ShaderProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  // Per frame, kept to reuse their memory.
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace bay
