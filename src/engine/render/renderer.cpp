#include "engine/render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <tuple>

#include "engine/render/gpu/gl.h"
#include "engine/render/gpu/shaders.h"
#include "engine/render/offscreen_target.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"

namespace bay {

namespace {
constexpr int kStoreReadEvery = 30;  // frames

double steadyMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Counts only the time this thread runs on a CPU, so waiting for vsync or sleeping adds nothing,
// unlike steadyMs().
double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}
}  // namespace

Renderer::Renderer(Scene& scene, Log& log, std::function<void()> redraw, Options options)
    : world_(scene),
      log_(log),
      redraw_(std::move(redraw)),
      options_(std::move(options)),
      fonts_(textures_, &log, options_.contentDir),
      scene_(meshes_, textures_, fonts_, log),
      canvas_(textures_, fonts_) {
  // No window is attached yet, so this is the headless size.
  canvas_.beginFrame(Vec2(screenSize()), false);
  // BAYLINE_SCREENSHOT_MSAA=0: screenshots drawn as a window draws them (edge smoothing alone).
  if (const char* msaa = std::getenv("BAYLINE_SCREENSHOT_MSAA")) settings_.screenshotMsaa = std::atoi(msaa) > 0 ? 4 : 0;
}

Renderer::~Renderer() {
  RenderTarget* t = target();
  if (gpuReady_ && t && t->makeCurrent()) releaseGpuObjects();
}

void Renderer::releaseGpuObjects() {
  scene_.releaseGpu();
  canvas_.releaseGpu();
  textures_.releaseGpu();
  canvasProgram_.release();
}

void Renderer::setWindow(RenderTarget* window) {
  if (gpuReady_ && window != window_) {
    // GL objects belong to the old context.
    if (RenderTarget* t = target(); t && t->makeCurrent()) releaseGpuObjects();
    gpuReady_ = false;
  }
  window_ = window;
}

bool Renderer::loseContext(std::string& error) {
  RenderTarget* t = target();
  if (!t) return true;  // nothing was drawn yet: nothing is on a GPU
  if (!t->replaceContext(error)) {
    gpuFailed_ = true;
    log_.error("can't render: the GL context was lost and no new one can be made (" + error + ")");
    return false;
  }
  // Every name held is stale. They are let go in the new context while it holds nothing of its
  // own, where GL ignores names it never made (and reports the programs, which is all it does).
  if (gpuReady_) releaseGpuObjects();
  gpuReady_ = false;
  gl::takeErrors();
  if (!t->restore(error)) {
    gpuFailed_ = true;
    log_.error("can't render after the GL context was lost: " + error);
    return false;
  }
  log_.info("GL context lost and made again: its textures, meshes and shaders are made again as they are drawn");
  return true;
}

glm::ivec2 Renderer::screenSize() const { return window_ ? window_->size() : options_.headlessSize; }

RenderTarget* Renderer::target() {
  // The window wins; an offscreen target made earlier is kept and serves again once the window is
  // detached.
  if (window_) return window_;
  return offscreen_.get();
}

bool Renderer::prepare(std::string& error) {
  // A failed setup is remembered and not tried again, so it is logged once instead of every frame.
  // A failed makeCurrent() below does not set this, and the next frame tries again.
  if (gpuFailed_) {
    error = "rendering is not available (see the log)";
    return false;
  }
  if (!window_ && !offscreen_) {
    offscreen_ = OffscreenTarget::create(options_.headlessSize, error);
    if (!offscreen_) {
      gpuFailed_ = true;
      log_.error("can't render: " + error);
      return false;
    }
  }
  RenderTarget* t = target();
  if (!t->makeCurrent()) {
    error = "the GL context can't be made current";
    return false;
  }
  if (!gpuReady_) {
    if (!scene_.init(error) || !canvasProgram_.build(shaders::kCanvasVertex, shaders::kCanvasFragment, "", error)) {
      gpuFailed_ = true;
      log_.error("can't render: " + error);
      return false;
    }
    gpuReady_ = true;
  }
  return true;
}

void Renderer::render() {
  readStoredSettings();
  drawing_ = false;
  // A headless frame normally stops here without touching the GPU; only a capture or the benchmark
  // option lets it through.
  if (window_ || capturing_ || options_.drawHeadlessFrames) {
    std::string error;
    drawing_ = prepare(error);
  }
  if (!drawing_) {
    canvas_.beginFrame(Vec2(screenSize()), false);
    return;
  }
  cpuStart_ = threadCpuMs();
  RenderTarget* t = target();
  glm::ivec2 size = t->size();
  RenderSettings settings = settings_;
  // Changes the local copy only: with msaa 0 and screenshotMsaa 4, the capture gets 4 samples and
  // the next frame is back to 0.
  if (capturing_) settings.msaa = std::max(settings.msaa, settings.screenshotMsaa);
  // The scale follows the time from one drawn frame to the next (vsync and all); a screenshot
  // is drawn at the scale the frame had.
  const double now = steadyMs();
  if (settings_.autoScale) {
    // The frame that turns scaling on only resets the controller; the interval before it was not
    // drawn at a scale the controller chose.
    if (!autoScaleWasOn_) autoScale_.reset();
    if (!capturing_ && autoScaleWasOn_ && lastFrameStart_ >= 0) autoScale_.update(now - lastFrameStart_);
    settings.renderScale = autoScale_.scale();
  }
  autoScaleWasOn_ = settings_.autoScale;
  // A capture leaves this alone, so the next interval runs from the last regular frame and takes
  // in the capture's time.
  if (!capturing_) lastFrameStart_ = now;
  scene_.render(world_, settings, t->framebuffer(), size, stats_);
  // One more shader variant per frame while they last: the start screen's frames compile them
  // before the first 3D scene needs them.
  if (!capturing_) scene_.warmUp();
  canvas_.beginFrame(Vec2(size), true);
  // Set here and added to in postRender(), so what other subsystems do between the two halves is
  // left out.
  cpuMs_ = threadCpuMs() - cpuStart_;
}

void Renderer::postRender() {
  if (!drawing_) return;
  double start = threadCpuMs();
  RenderTarget* t = target();
  glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer());
  glm::ivec2 size = t->size();
  glViewport(0, 0, size.x, size.y);
  stats_.drawCalls += canvas_.vertexCount() ? 1 : 0;
  PassTimer timer(settings_.timePasses, stats_);
  canvas_.flush(canvasProgram_);
  timer.lap(Pass::Canvas);
  cpuMs_ += threadCpuMs() - start;
  if (std::string e = gl::takeErrors(); !e.empty()) log_.warn("GL errors this frame: " + e);
}

void Renderer::readStoredSettings() {
  // Starting at -1 makes the first call read at once. The counter then returns early from 1 to 29
  // and reads at 30, so calls 1, 31 and 61 read the store.
  if (framesSinceStoreRead_ >= 0 && ++framesSinceStoreRead_ < kStoreReadEvery) return;
  framesSinceStoreRead_ = 0;
  if (const Store* store = world_.services().store)
    if (store->hasKey(kAutoRenderScaleKey))
      settings_.autoScale = store->getInt(kAutoRenderScaleKey, kAutoRenderScaleDefault) != 0;
}

bool Renderer::readFrame(Picture& out, std::string& error) {
  capturing_ = true;
  // Must run render() again while `capturing_` is set, as that is what makes a headless run draw.
  redraw_();
  capturing_ = false;
  if (!drawing_) {
    // render() drops its error text, so prepare() is asked again for the reason. If it succeeds
    // this time, the general message stands in.
    if (!prepare(error)) return false;
    error = "nothing was drawn";
    return false;
  }
  RenderTarget* t = target();
  glm::ivec2 size = t->size();
  out.width = size.x;
  out.height = size.y;
  out.rgba.resize(std::size_t(size.x) * size.y * 4);
  std::vector<std::uint8_t> rows(out.rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t->framebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL reads bottom row first.
  const std::size_t stride = std::size_t(size.x) * 4;
  // Turns the rows over: with a height of 3, output row 0 comes from row 2, row 1 from row 1 and
  // row 2 from row 0.
  for (int y = 0; y < size.y; ++y)
    std::copy_n(&rows[std::size_t(size.y - 1 - y) * stride], stride, &out.rgba[std::size_t(y) * stride]);
  // Sets each pixel's alpha byte to opaque, so alpha left in the framebuffer by blending can't
  // make parts of the picture see-through.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

void Renderer::dropCaches() {
  // Mesh buffers are freed in the context that holds them; without one current they stay.
  RenderTarget* t = target();
  std::size_t meshes = 0, bytes = 0;
  if (!gpuReady_ || (t && t->makeCurrent())) std::tie(meshes, bytes) = meshes_.dropUnused();
  const std::size_t sizes = fonts_.closeSizes();
  log_.info("low memory: let go of " + std::to_string(meshes) + " meshes (" + std::to_string(bytes / 1024) +
            " KiB on the GPU) and " + std::to_string(sizes) + " font sizes");
}

void Renderer::finish() {
  // Without a drawn frame there may be no GL context to wait on.
  if (drawing_) glFinish();
}

std::string Renderer::screenshot(const std::string& path) {
  Picture img;
  std::string error;
  if (!readFrame(img, error)) return error;
  return writePng(path, img);
}

}  // namespace bay
