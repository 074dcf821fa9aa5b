// The windowed game loop on the desktop.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace bay {

class Engine;
class Renderer;
class Store;

struct DesktopOptions {
  int width = 1280, height = 720;       // window size in screen points
  bool sizeAsked = false;               // --size: this size, not the remembered one
  Store* placementStore = nullptr;      // remembers the window's size, place and fullscreen
  std::string screenshot;               // write a PNG of frame `frames` (default 1) and stop
  std::optional<std::uint64_t> frames;  // without a screenshot: stop after this many frames
  bool uncapped = false;                // frames as fast as they come (timing them)
  std::function<void()> beforeFrame;    // called before each frame
  std::function<void()> afterFrame;     // after each frame is on screen
};

// False, having said on stderr why and what to do, if there is no display to open the window on.
// Asked before the game loads, so that a run with no display ends at once.
bool displayReady();

// Opens the window and runs frames in real time until it is closed, or until the player
// confirms the publisher's quit dialog (after that frame). F11 or Alt+Enter switch fullscreen.
// With a placement store the window opens as the last run left it and is remembered when the
// loop ends. Returns the exit code.
int runDesktop(Engine& engine, Renderer& renderer, const DesktopOptions& options);

}  // namespace bay
