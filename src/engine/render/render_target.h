// Where frames are drawn: a window, or an offscreen framebuffer of a fixed size.
#pragma once

#include <string>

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
  // The context is lost, as a phone may lose it in the background: the old one goes and a new,
  // empty one is made current, without the target's own objects (restore() makes them). False,
  // with `error` set, if no new context can be made.
  virtual bool replaceContext(std::string& error) {
    error = "this target can't make its GL context again";
    return false;
  }
  // Makes the target's own GL objects again in the new context.
  virtual bool restore(std::string& /*error*/) { return true; }
};

}  // namespace bay
