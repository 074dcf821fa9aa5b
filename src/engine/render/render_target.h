// Where frames are drawn: a window, or an offscreen framebuffer of a fixed size.
#pragma once

#include <glm/vec2.hpp>

namespace bay {

class RenderTarget {
public:
  virtual ~RenderTarget() = default;
  // Makes the target's GL context current; false if it is gone.
  virtual bool makeCurrent() = 0;
  // Size of the drawable in pixels (a high-DPI window has more pixels than screen points).
  virtual glm::ivec2 size() const = 0;
  // The GL framebuffer to draw into (0: the window's own).
  virtual unsigned framebuffer() const = 0;
  // Shows the frame just drawn (a window swaps; offscreen does nothing).
  virtual void present() {}
};

}  // namespace bay
