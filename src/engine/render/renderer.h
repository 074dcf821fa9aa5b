// The renderer subsystem: draws each frame into the window, or, in headless runs, only when a
// screenshot asks for it (into an offscreen framebuffer made at that moment). Owns the meshes,
// textures, fonts and the 2D canvas.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/system.h"
#include "engine/render/canvas2d.h"
#include "engine/render/gpu/shader_program.h"
#include "engine/render/mesh/mesh_catalog.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_scale.h"
#include "engine/render/render_target.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/text/font_library.h"
#include "engine/render/texture/texture_store.h"

namespace bay {

class Log;
class OffscreenTarget;
class Scene;

class Renderer final : public System {
public:
  struct Options {
    glm::ivec2 headlessSize{1920, 1080};  // screen of headless runs and their screenshots
    std::string contentDir = "content";
    bool drawHeadlessFrames = false;  // draw every headless frame offscreen (benchmarks)
  };
  // Draws `scene`; `redraw` draws the whole current frame again (every subsystem's part), which
  // screenshots need.
  Renderer(Scene& scene, Log& log, std::function<void()> redraw, Options options);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws every frame into `window` from now on (it must outlive the renderer, or be detached
  // with nullptr first). Without a window only screenshots draw.
  void setWindow(RenderTarget* window);
  // The screen in pixels: the window's drawable, or the headless size.
  glm::ivec2 screenSize() const;

  RenderSettings& settings() { return settings_; }
  // The automatic render scale; settings().autoScale turns it on, and so does the settings
  // store's kAutoRenderScaleKey (read every half second or so).
  RenderScaleController& autoScale() { return autoScale_; }
  const RenderStats& stats() const { return stats_; }
  // Main-thread CPU time of the last drawn frame in the renderer, in milliseconds.
  double frameCpuMilliseconds() const { return cpuMs_; }

  Canvas2D& canvas() { return canvas_; }
  TextureStore& textures() { return textures_; }
  FontLibrary& fonts() { return fonts_; }
  MeshCatalog& meshes() { return meshes_; }

  // Draws the current frame again and reads it back; false with `error` set if it can't draw.
  bool readFrame(Picture& out, std::string& error);
  // The same, written as a PNG: "" or what went wrong.
  std::string screenshot(const std::string& path);
  // Waits until everything drawn so far is on screen (timing frames in benchmarks).
  void finish();
  // The GL context is lost and made again (a phone may lose it in the background; the desktop
  // destroys and re-creates it): every GL object held is forgotten and made again from what it
  // was made from when next drawn, so the next frame looks as the last. False, with `error`, if
  // no new context could be made (nothing draws then).
  bool loseContext(std::string& error);
  // The system is short of memory: lets go of what can be made again and is not drawn now (the
  // meshes no renderer holds, the font sizes opened). What the frame shows stays as it is.
  void dropCaches();

  void render() override;
  void postRender() override;

private:
  RenderTarget* target();
  bool prepare(std::string& error);
  void releaseGpuObjects();  // with the context that holds them current
  void readStoredSettings();

  Scene& world_;  // what it draws (scene_ is how)
  Log& log_;
  std::function<void()> redraw_;
  Options options_;
  RenderSettings settings_;
  RenderStats stats_;
  // The offscreen target goes last, after everything that frees GL objects in its context.
  std::unique_ptr<OffscreenTarget> offscreen_;
  RenderTarget* window_ = nullptr;
  TextureStore textures_;
  MeshCatalog meshes_;
  FontLibrary fonts_;
  SceneRenderer scene_;
  Canvas2D canvas_;
  ShaderProgram canvasProgram_;
  bool gpuReady_ = false;
  bool gpuFailed_ = false;
  bool capturing_ = false;
  bool drawing_ = false;
  double cpuMs_ = 0.0;
  double cpuStart_ = 0.0;
  RenderScaleController autoScale_;
  bool autoScaleWasOn_ = false;
  double lastFrameStart_ = -1.0;  // steady clock, ms
  int framesSinceStoreRead_ = -1;
};

}  // namespace bay
