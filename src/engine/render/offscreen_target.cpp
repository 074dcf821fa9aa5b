/*
 * Sets up a GL context on a small hidden window and a fixed-size framebuffer to render into.
 * create makes the window, the context and the framebuffer in that order, since each needs the one
 * before. When the context is replaced, replaceContext makes only the new context, and restore
 * must then rebuild the framebuffer in it. Failures are reported through the error string.
 */
#include "engine/render/offscreen_target.h"

#include <SDL.h>

#include "engine/render/gl_display.h"
#include "engine/render/gpu/gl.h"

namespace bay {

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(glm::ivec2 size, std::string& error) {
  if (!initVideo(VideoDriver::Offscreen, error)) return nullptr;
  requestGlesContext();
  // From here on the target owns what has been made, so an early return lets the destructor clean
  // up a half-built one.
  std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
  t->size_ = size;
  // The window only carries the context: frames go to the framebuffer below.
  t->window_ = SDL_CreateWindow("Bayline", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!t->window_) {
    error = std::string("can't render offscreen: ") + SDL_GetError();
    return nullptr;
  }
  if (!t->makeContext(error) || !t->makeFramebuffer(error)) return nullptr;
  return t;
}

bool OffscreenTarget::makeContext(std::string& error) {
  // SDL also makes the new context current, which the GL calls in makeFramebuffer rely on.
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("no OpenGL ES 3.0 context offscreen: ") + SDL_GetError();
    return false;
  }
  return true;
}

bool OffscreenTarget::makeFramebuffer(std::string& error) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  // Checked before any GL object is generated; a side exactly at the limit passes.
  if (size_.x > maxSize || size_.y > maxSize) {
    error = "offscreen size " + std::to_string(size_.x) + "x" + std::to_string(size_.y) + " is over the GL limit of " +
            std::to_string(maxSize);
    return false;
  }
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_.x, size_.y);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "offscreen framebuffer incomplete";
    return false;
  }
  return true;
}

bool OffscreenTarget::replaceContext(std::string& error) {
  // The framebuffer and its buffers went with the old context.
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  // The old names mean nothing in the new context. Left at zero, they are ignored by the
  // destructor's delete calls if restore never runs.
  fbo_ = color_ = depth_ = 0;
  return makeContext(error) && makeCurrent();
}

OffscreenTarget::~OffscreenTarget() {
  // GL deletes names in whichever context is current, so this target's own must be made current
  // first. The context then goes before the window it was created on.
  if (context_ && makeCurrent()) {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
  }
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

bool OffscreenTarget::makeCurrent() { return SDL_GL_MakeCurrent(window_, context_) == 0; }

}  // namespace bay
