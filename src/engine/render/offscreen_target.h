// A framebuffer of a fixed size with its own GL context and no window on any screen: headless
// screenshots, tests and benchmarks.
#pragma once

#include <memory>
#include <string>

#include "engine/render/render_target.h"

struct SDL_Window;

namespace bay {

class OffscreenTarget final : public RenderTarget {
public:
  // Null, with `error` set, if no GL ES 3.0 context can be made.
  static std::unique_ptr<OffscreenTarget> create(glm::ivec2 size, std::string& error);
  ~OffscreenTarget() override;

  bool makeCurrent() override;
  glm::ivec2 size() const override { return size_; }
  unsigned framebuffer() const override { return fbo_; }
  bool replaceContext(std::string& error) override;
  bool restore(std::string& error) override { return makeFramebuffer(error); }

private:
  OffscreenTarget() = default;
  bool makeContext(std::string& error);
  bool makeFramebuffer(std::string& error);
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  glm::ivec2 size_{0};
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace bay
