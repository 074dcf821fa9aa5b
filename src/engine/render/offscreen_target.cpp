/*
 * Makes a GL context on a hidden window, and a framebuffer of the asked size for frames to go to.
 * create() works through video driver, window, context, size check and buffers in that order, as
 * each needs the ones before it. A failure on the way returns null with the reason in `error`, and
 * the destructor frees whatever had been made.
 */
#include "engine/render/offscreen_target.h"

#include <SDL.h>

#include "engine/render/gl_display.h"
#include "engine/render/gpu/gl.h"

namespace bay {

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(glm::ivec2 size, std::string& error) {
  if (!initVideo(VideoDriver::Offscreen, error)) return nullptr;
  requestGlesContext();
  // From here on an early return destroys `t`, and the destructor skips a window or context that
  // is still null.
  std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
  t->size_ = size;
  // The window only carries the context: frames go to the framebuffer below.
  t->window_ = SDL_CreateWindow("Bayline", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!t->window_) {
    error = std::string("can't render offscreen: ") + SDL_GetError();
    return nullptr;
  }
  t->context_ = SDL_GL_CreateContext(t->window_);
  if (!t->context_) {
    error = std::string("no OpenGL ES 3.0 context offscreen: ") + SDL_GetError();
    return nullptr;
  }
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  // Each side is checked by itself: with a limit of 4096, 5000x100 is refused although it has few
  // pixels.
  if (size.x > maxSize || size.y > maxSize) {
    error = "offscreen size " + std::to_string(size.x) + "x" + std::to_string(size.y) + " is over the GL limit of " +
            std::to_string(maxSize);
    return nullptr;
  }
  glGenFramebuffers(1, &t->fbo_);
  glGenRenderbuffers(1, &t->color_);
  glGenRenderbuffers(1, &t->depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, t->color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, t->depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, t->fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "offscreen framebuffer incomplete";
    return nullptr;
  }
  return t;
}

OffscreenTarget::~OffscreenTarget() {
  // GL deletes act on the current context, so this one has to be current first. Names still 0,
  // from a create() that stopped early, are ignored by GL.
  if (context_ && makeCurrent()) {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
  }
  // The context goes before the window it was made on.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

bool OffscreenTarget::makeCurrent() { return SDL_GL_MakeCurrent(window_, context_) == 0; }

}  // namespace bay
