#include "engine/render/scene_renderer.h"

#include "engine/render/mesh/mesh_catalog.h"
#include "engine/render/mesh_passes.h"
#include "engine/render/scene_environment.h"

namespace bay {

SceneRenderer::SceneRenderer(MeshCatalog& meshes, TextureStore& textures, FontLibrary& fonts, Log& log)
    : meshes_(meshes),
      lit_(log),
      labels_(textures, fonts),
      framebuffer_(log),
      gather_(meshes, textures, items_, shadows_, labels_),
      drawer_(lit_, textures, shadows_, items_, instances_) {}

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::warmUp() { return lit_.warmUp(); }

bool SceneRenderer::init(std::string& error) {
  // Only the plainest lit variant now, to learn early that the driver takes the shaders; the
  // others are built over the next frames (warmUp) or when first drawn with. Every program
  // first: a driver that refuses one leaves no buffer made.
  if (!lit_.buildFirst(error)) return false;
  if (!shadows_.buildProgram(error) || !sky_.buildProgram(error) || !labels_.buildProgram(error) ||
      !post_.buildProgram(error))
    return false;
  post_.createBuffers();
  glVertexAttrib2f(8, 0.0f, 0.0f);  // the spread of meshes without one: never widened
  instances_.create();
  shadows_.createBuffers();
  sky_.createBuffers();
  labels_.createBuffers();
  ready_ = true;
  return true;
}

void SceneRenderer::releaseGpu() {
  meshes_.releaseGpu();
  lit_.release();
  shadows_.release();
  sky_.release();
  labels_.release();
  post_.release();
  instances_.release();
  framebuffer_.release();
  ready_ = false;
}

// The frame as its passes; each one sets the GL state it needs, so only their order matters.
void SceneRenderer::render(Scene& scene, const RenderSettings& settings, unsigned fbo, glm::ivec2 size,
                           RenderStats& stats) {
  stats = RenderStats{};
  if (!ready_ || size.x <= 0 || size.y <= 0) return;
  SceneEnvironment env = readEnvironment(scene, size);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  if (!env.camera) return SkyPass::clearWithoutCamera(env, size);
  aimCamera(env);
  shadows_.place(env, settings);
  gather_.gather(env, stats);
  PassTimer timer(settings.timePasses, stats);
  if (shadows_.on()) shadows_.draw(stats);
  timer.lap(Pass::Shadows);
  const SceneTarget target = framebuffer_.begin(settings, fbo, size);
  stats.renderScale = float(target.size.y) / float(size.y);
  const FrameBatches drawn = instances_.batchAndUpload(items_);
  drawer_.beginFrame(env, Vec2(target.size));
  drawOpaque(drawer_, drawn.opaque, stats);
  timer.lap(Pass::Opaque);
  drawDecals(drawer_, drawn.decals, stats);
  timer.lap(Pass::Decals);
  sky_.draw(env, stats);
  timer.lap(Pass::Sky);
  labels_.draw(env, stats);
  drawTransparent(drawer_, drawn.transparent, stats);
  timer.lap(Pass::Transparent);
  post_.finish(target, framebuffer_, fbo, size, stats);
  timer.lap(Pass::Finish);
}

}  // namespace bay
