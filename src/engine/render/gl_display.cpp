/*
 * Brings up SDL video and the GL library, prepares the context attributes, and turns GL's error
 * flags into text. initWindowVideo() builds on initVideo() and then checks which driver SDL
 * settled on. Failures come back as false with a message in `error`.
 */
#include "engine/render/gl_display.h"

#include <SDL.h>

#include "engine/render/gpu/gl.h"

namespace bay {

namespace gl {
std::string takeErrors() {
  std::string out;
  // glGetError hands back one flag per call and clears it, so the loop runs until none is left;
  // two errors may read "GL_INVALID_ENUM, GL_INVALID_VALUE".
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    const char* name = "GL error";
    switch (e) {
      case GL_INVALID_ENUM: name = "GL_INVALID_ENUM"; break;
      case GL_INVALID_VALUE: name = "GL_INVALID_VALUE"; break;
      case GL_INVALID_OPERATION: name = "GL_INVALID_OPERATION"; break;
      case GL_OUT_OF_MEMORY: name = "GL_OUT_OF_MEMORY"; break;
      case GL_INVALID_FRAMEBUFFER_OPERATION: name = "GL_INVALID_FRAMEBUFFER_OPERATION"; break;
      default: break;
    }
    out += (out.empty() ? "" : ", ") + std::string(name);
  }
  return out;
}
}  // namespace gl

bool initVideo(VideoDriver driver, std::string& error) {
  // The hints count only while SDL is choosing and starting its driver, so they are set before the
  // subsystem starts and skipped once it is running.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    if (driver == VideoDriver::Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // EGL on X11 too, so desktop, offscreen and phone share one path to GL ES.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("no video: ") + SDL_GetError();
      return false;
    }
    // Held for the life of the process; windows come and go without unloading the driver.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
      error = std::string("no OpenGL ES library: ") + SDL_GetError();
      return false;
    }
  }
  return true;
}

bool initWindowVideo(std::string& error) {
  if (!initVideo(VideoDriver::Default, error)) return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // SDL_VIDEODRIVER, or the hint set in code
  if (asked && *asked) return true;
  // SDL returns null when no driver is running, and a std::string must not be built from null.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver != "offscreen" && driver != "dummy") return true;
  error = "SDL found only its \"" + driver + "\" video driver, whose window shows nowhere; SDL_VIDEODRIVER=" + driver +
          " runs it all the same";
  return false;
}

// SDL reads these attributes when it creates a window and its context, so later changes leave an
// existing window as it is. The sizes are minimums: SDL may pick a deeper format.
void requestGlesContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace bay
