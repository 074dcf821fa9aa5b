// A headless renderer over a test world: loads a scene, draws a frame offscreen and hands back
// its pixels, for tests that check what is on screen.
#pragma once

#include <string>

#include "engine/render/renderer.h"
#include "support/test_world.h"

namespace bay::test {

struct Rgb {
  int r, g, b;
};

class RenderProbe {
public:
  // With `ui`, the UI pass draws the scene's widgets over it.
  explicit RenderProbe(glm::ivec2 size = {320, 180}, void (*registerTypes)(Registry&) = nullptr, bool ui = false);

  // Writes and loads a scene; false (with the log's last line in `error()`) if it does not load.
  bool load(const std::string& json);
  // Runs one frame and reads back what it drew.
  const Picture& frame();
  Rgb pixel(int x, int y) const;
  Rgb pixelAt(Vec2 screenFromBottomLeft) const;
  // Average colour over a square of side 2r+1 around (x, y).
  Rgb average(int x, int y, int r) const;
  // Fewer than 1% of the pixels differ from the first one by more than a little.
  bool blank() const;
  std::string error() const { return error_; }

  TestWorld world;
  Renderer& renderer;
  Picture picture;

private:
  std::string error_;
  int scenes_ = 0;
};

// A scene of a camera at `cameraPosition` looking along +Z, with `objects` (JSON objects joined
// by commas) after it.
std::string sceneWithCamera(const std::string& objects, Vec3 cameraPosition = {0, 1, -6},
                            const std::string& cameraFields = "");

}  // namespace bay::test
