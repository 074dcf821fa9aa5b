// SDL's video subsystem and the GL library, set up once per process and kept until it ends:
// unloading the GL driver while the process runs would orphan what the driver allocated.
#pragma once

#include <string>

namespace bay {

enum class VideoDriver {
  Default,    // the platform's own (X11 or Wayland on desktop, Android's on a phone)
  Offscreen,  // no display at all: EGL surfaces only (headless runs, tests, benchmarks)
};

// Initialises video with `driver` the first time; later calls keep the first driver. False, with
// `error` set, if there is no video or no GL library.
bool initVideo(VideoDriver driver, std::string& error);

// Video for a window on the player's display. With no display SDL falls back to its offscreen or
// dummy driver, whose window nobody would see: those are refused, with `error` saying what to do,
// unless SDL_VIDEODRIVER (or its hint) asks for a driver by name.
bool initWindowVideo(std::string& error);

// Sets the context attributes of an OpenGL ES 3.0 context before a window is made.
void requestGlesContext();

}  // namespace bay
