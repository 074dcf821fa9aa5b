/*
 * Opens an SDL window, gives it an OpenGL ES context and wraps the calls that present, resize and
 * query it. open() follows a fixed order: video, context attributes, window, then context, since
 * each step relies on the one before. makeContext() serves both the first context and a later
 * replacement, so the two get the same swap interval setup.
 */
#include "engine/render/gl_window.h"

#include <SDL.h>

#include "engine/render/gl_display.h"
#include "engine/render/gpu/gl.h"

namespace bay {

std::unique_ptr<GlWindow> GlWindow::open(const std::string& title, int width, int height, std::string& error,
                                         std::optional<glm::ivec2> position) {
  if (!initWindowVideo(error)) return nullptr;
  requestGlesContext();
  // Owned from the start, so a return on failure lets the destructor release whatever had been
  // made by then.
  std::unique_ptr<GlWindow> w(new GlWindow());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __ANDROID__
  // The game is landscape either way up; a full-screen window makes SDL's activity hide the
  // system bars (immersive, sticky). Without the hint a resizable window may turn to portrait.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  flags |= SDL_WINDOW_FULLSCREEN;
#endif
  const int x = position ? position->x : int(SDL_WINDOWPOS_CENTERED);
  const int y = position ? position->y : int(SDL_WINDOWPOS_CENTERED);
  w->window_ = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
  if (!w->window_) {
    error = std::string("can't open a window: ") + SDL_GetError();
    return nullptr;
  }
  if (!w->makeContext(error)) return nullptr;
  return w;
}

bool GlWindow::makeContext(std::string& error) {
  // Creating a context also makes it current, which setting the swap interval below depends on.
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    return false;
  }
  // Adaptive vsync where offered, plain vsync otherwise.
  vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  return true;
}

bool GlWindow::replaceContext(std::string& error) {
  if (context_) SDL_GL_DeleteContext(context_);
  // Cleared before the retry, so that the destructor does not delete the old context a second time
  // if makeContext() fails.
  context_ = nullptr;
  return makeContext(error);
}

GlWindow::~GlWindow() {
  // The context goes before the window it was created for.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

bool GlWindow::makeCurrent() { return SDL_GL_MakeCurrent(window_, context_) == 0; }

glm::ivec2 GlWindow::size() const {
  int w = 0, h = 0;
  // Pixels, not screen points: on a 2x display a 1280 by 720 window can report 2560 by 1440.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void GlWindow::present() { SDL_GL_SwapWindow(window_); }

unsigned GlWindow::windowId() const { return SDL_GetWindowID(window_); }

bool GlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void GlWindow::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

void GlWindow::setIcon(const Picture& icon) {
  if (!icon.valid()) return;
  // The surface borrows the picture's pixels rather than copying them, so `icon` must outlive it;
  // freeing the surface leaves them alone. Rows are tightly packed at four bytes a pixel.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
  SDL_FreeSurface(surface);
}

int GlWindow::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  // SDL reports a rate of 0 when it is unspecified, which falls through to 60 like a failed query.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

}  // namespace bay
