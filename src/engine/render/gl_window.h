// The game's window on the desktop: SDL window with an OpenGL ES 3.0 context, resizable,
// high-DPI aware, with vsync when the display offers it and a fullscreen toggle.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/render_target.h"
#include "platform/picture.h"

struct SDL_Window;

namespace bay {

class GlWindow final : public RenderTarget {
public:
  // Null, with `error` set, if no window or no GL ES 3.0 context can be made. Centred unless
  // `position` (its top-left corner, in screen points) is given.
  static std::unique_ptr<GlWindow> open(const std::string& title, int width, int height, std::string& error,
                                        std::optional<glm::ivec2> position = std::nullopt);
  ~GlWindow() override;

  bool makeCurrent() override;
  glm::ivec2 size() const override;
  unsigned framebuffer() const override { return 0; }
  void present() override;
  bool replaceContext(std::string& error) override;

  SDL_Window* window() const { return window_; }
  unsigned windowId() const;
  bool fullscreen() const;
  void setFullscreen(bool on);
  // The picture the window manager shows for the window (its title bar, the task switcher).
  void setIcon(const Picture& icon);
  // True if swapping waits for the display; otherwise the loop must cap the frame rate.
  bool vsync() const { return vsync_; }
  // Refresh rate of the display the window is on (60 if unknown).
  int refreshRate() const;

private:
  GlWindow() = default;
  bool makeContext(std::string& error);  // made current, with its swap interval
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
};

}  // namespace bay
