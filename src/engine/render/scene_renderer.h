// Draws the 3D scene as its camera sees it: shadow map, opaque meshes in instanced batches,
// painted decals, the sky, 3D text and transparent meshes sorted back to front, with fog.
// Each pass is a file of its own; this class owns them and runs them in order.
#pragma once

#include <string>

#include "engine/render/batch_drawer.h"
#include "engine/render/draw_items.h"
#include "engine/render/instance_batches.h"
#include "engine/render/label_pass.h"
#include "engine/render/lit_programs.h"
#include "engine/render/pass_timer.h"
#include "engine/render/post_pass.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_stats.h"
#include "engine/render/scene_framebuffer.h"
#include "engine/render/scene_gather.h"
#include "engine/render/shadow_pass.h"
#include "engine/render/sky_pass.h"
#include "engine/render/texture/texture_store.h"

namespace bay {

class Scene;
class Log;
class MeshCatalog;
class FontLibrary;

class SceneRenderer {
public:
  SceneRenderer(MeshCatalog& meshes, TextureStore& textures, FontLibrary& fonts, Log& log);
  ~SceneRenderer();

  // Compiles the programs; needs a current GL context.
  bool init(std::string& error);
  // Compiles one lit shader variant not yet built, so that the first frame of a 3D scene does
  // not wait for them all; false once every one is built. Unbuilt variants are built when
  // first drawn with.
  bool warmUp();
  // Frees every GL object (with the context current).
  void releaseGpu();

  // Draws `scene` into framebuffer `fbo` of `size` pixels.
  void render(Scene& scene, const RenderSettings& settings, unsigned fbo, glm::ivec2 size, RenderStats& stats);

private:
  MeshCatalog& meshes_;
  LitPrograms lit_;
  ShadowPass shadows_;
  SkyPass sky_;
  LabelPass labels_;
  PostPass post_;
  SceneFramebuffer framebuffer_;
  InstanceBuffer instances_;
  FrameItems items_;  // this frame's, kept to reuse their memory
  SceneGather gather_;
  BatchDrawer drawer_;
  bool ready_ = false;
};

}  // namespace bay
