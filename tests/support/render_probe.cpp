/*
 * Draws scenes offscreen and measures the pixels that come back. A test calls load(), then
 * frame(), which runs the engine once and copies the result into `picture`. The pixel readers work
 * on that copy alone, so they need a frame read before them and show that one until the next.
 */
#include "support/render_probe.h"

#include <cstdlib>

#include "engine/host/engine.h"

namespace bay::test {

// `world` is declared before `renderer`, so the subsystems exist by the time the reference is
// taken from them.
RenderProbe::RenderProbe(glm::ivec2 size, void (*registerTypes)(Registry&), bool ui)
    : world(registerTypes, false, Subsystems::Options{.renderer = Renderer::Options{size}, .ui = ui}),
      renderer(*world.subsystems->renderer()) {
  renderer.settings().screenshotMsaa = 0;  // exact pixels, no smoothing across edges
  renderer.settings().fxaa = false;
}

bool RenderProbe::load(const std::string& json) {
  std::string name = "probe" + std::to_string(scenes_++);
  world.writeScene(name, json);
  if (world.engine->loadScene(name)) return true;
  error_ = world.log.lines().empty() ? "" : world.log.lines().back().text;
  return false;
}

const Picture& RenderProbe::frame() {
  world.engine->frame(1.0f / 60.0f);
  std::string why;
  if (!renderer.readFrame(picture, why)) error_ = why;
  return picture;
}

Rgb RenderProbe::pixel(int x, int y) const {
  // A point outside the picture takes the nearest edge pixel, so average() near a border counts
  // edge pixels more than once. The picture must not be empty.
  x = std::clamp(x, 0, picture.width - 1);
  y = std::clamp(y, 0, picture.height - 1);
  const std::uint8_t* p = &picture.rgba[(std::size_t(y) * picture.width + x) * 4];
  return {p[0], p[1], p[2]};
}

// `s` counts up from the bottom while rows count down from the top: at height 180, s.y = 0 reads
// row 179.
Rgb RenderProbe::pixelAt(Vec2 s) const { return pixel(int(s.x), picture.height - 1 - int(s.y)); }

// With r = 1 this takes 9 samples; the division drops fractions, and r must not be negative or n
// stays 0.
Rgb RenderProbe::average(int x, int y, int r) const {
  int n = 0, sr = 0, sg = 0, sb = 0;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      Rgb c = pixel(x + dx, y + dy);
      sr += c.r, sg += c.g, sb += c.b, ++n;
    }
  return {sr / n, sg / n, sb / n};
}

bool RenderProbe::blank() const {
  if (!picture.valid()) return true;
  Rgb first = pixel(0, 0);
  std::size_t differ = 0, total = std::size_t(picture.width) * picture.height;
  for (std::size_t i = 0; i < total; ++i) {
    const std::uint8_t* p = &picture.rgba[i * 4];
    // The three channel differences are summed, alpha left out. At 320x180, 575 differing pixels
    // still count as blank and 576 do not.
    if (std::abs(p[0] - first.r) + std::abs(p[1] - first.g) + std::abs(p[2] - first.b) > 24) ++differ;
  }
  return differ * 100 < total;
}

std::string sceneWithCamera(const std::string& objects, Vec3 c, const std::string& cameraFields) {
  // `cameraFields` is pasted straight after the type, so text that isn't empty must bring its own
  // leading comma.
  std::string cam = R"({"name": "Camera", "position": [)" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " +
                    std::to_string(c.z) + R"(], "components": [{"type": "Camera")" + cameraFields + "}]}";
  return R"({"objects": [)" + cam + (objects.empty() ? "" : ", " + objects) + "]}";
}

}  // namespace bay::test
