#include "app/desktop_loop.h"

#include <SDL.h>

#include <iostream>

#include "app/game_icon.h"
#include "app/window_placement.h"
#include "engine/host/engine.h"
#include "engine/render/gl_display.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"

namespace bay {

namespace {

bool isFullscreenToggle(const SDL_KeyboardEvent& k) {
  if (k.repeat) return false;
  if (k.keysym.sym == SDLK_F11) return true;
  return (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT);
}

void sayNoDisplay(const std::string& why) {
  std::cerr << "bayline: no display (" << why << "); run with --headless instead\n";
}

// The placement the window opens with: the remembered one unless --size asked for another.
WindowPlacement startingPlacement(const DesktopOptions& options) {
  WindowPlacement p;
  p.size = {options.width, options.height};
  if (options.placementStore && !options.sizeAsked) p = readWindowPlacement(*options.placementStore, p);
  return fitToDisplays(p, currentDisplays());
}

// Keeps the windowed size and place (not the fullscreen ones) to remember when the run ends.
struct PlacementKeeper {
  GlWindow& window;
  Store* store;
  WindowPlacement last;

  void frameDone() {
    if (!store || window.fullscreen()) return;
    glm::ivec2 size, position;
    SDL_GetWindowSize(window.window(), &size.x, &size.y);
    SDL_GetWindowPosition(window.window(), &position.x, &position.y);
    last.size = size;
    last.position = position;
  }
  ~PlacementKeeper() {
    if (!store) return;
    last.fullscreen = window.fullscreen();
    writeWindowPlacement(*store, last);
  }
};

}  // namespace

bool displayReady() {
  std::string why;
  if (initWindowVideo(why)) return true;
  sayNoDisplay(why);
  return false;
}

int runDesktop(Engine& engine, Renderer& renderer, const DesktopOptions& options) {
  if (!displayReady()) return 1;
  const WindowPlacement placement = startingPlacement(options);
  std::string error;
  std::unique_ptr<GlWindow> window =
      GlWindow::open("Bayline", placement.size.x, placement.size.y, error, placement.position);
  if (!window) {
    sayNoDisplay(error);
    return 1;
  }
  if (placement.fullscreen) window->setFullscreen(true);
  window->setIcon(drawGameIcon(64));
  renderer.setWindow(window.get());
  struct Detach {
    Renderer& r;
    ~Detach() { r.setWindow(nullptr); }
  } detach{renderer};
  PlacementKeeper keeper{*window, options.placementStore, placement};
  keeper.frameDone();
  engine.log().info("window open: " + std::to_string(window->size().x) + "x" + std::to_string(window->size().y) +
                    (window->vsync() ? ", vsync" : ""));

  const double frequency = double(SDL_GetPerformanceFrequency());
  // Swaps that do not wait for the display (Xvfb, no vsync) would spin: frames are capped at
  // the display's refresh rate.
  const double framePeriod = 1.0 / double(window->refreshRate());
  const std::uint64_t shotFrame = options.frames.value_or(1);
  Uint64 last = SDL_GetPerformanceCounter();
  std::uint64_t frame = 0;
  bool running = true;
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT)
        running = false;
      else if (e.type == SDL_KEYDOWN && isFullscreenToggle(e.key))
        window->setFullscreen(!window->fullscreen());
    }
    if (!running) break;
    Uint64 start = SDL_GetPerformanceCounter();
    float dt = float(double(start - last) / frequency);
    last = start;
    if (options.beforeFrame) options.beforeFrame();
    engine.frame(dt > 0.25f ? 0.25f : dt);
    ++frame;
    keeper.frameDone();
    if (engine.publisher().gameEnded()) {
      // Quit confirmed in the publisher's dialog: this frame was the last. The caller closes the
      // settings, the sound and the window as for a closed window.
      engine.log().info("the game ends: quit confirmed");
      engine.audio().setPaused(true);  // silent at once, not when the sources go
      return 0;
    }
    if (!options.screenshot.empty() && frame >= shotFrame) {
      std::string why = renderer.screenshot(options.screenshot);
      if (!why.empty()) std::cerr << "bayline: screenshot failed: " << why << "\n";
      return why.empty() ? 0 : 1;
    }
    window->present();
    if (options.afterFrame) options.afterFrame();
    if (options.frames && options.screenshot.empty() && frame >= *options.frames) return 0;
    if (options.uncapped) continue;
    double spent = double(SDL_GetPerformanceCounter() - start) / frequency;
    if (spent < framePeriod) SDL_Delay(Uint32((framePeriod - spent) * 1000.0));
  }
  return 0;
}

}  // namespace bay
