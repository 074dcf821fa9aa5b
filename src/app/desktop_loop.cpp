#include "app/desktop_loop.h"

#include <SDL.h>

#include <iostream>

#include "engine/core/engine.h"

namespace bay {

int runDesktop(Engine& engine, int width, int height) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "bayline: no display (" << SDL_GetError() << "); run with --headless instead\n";
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Bayline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::cerr << "bayline: can't open a window: " << SDL_GetError() << "\n";
    SDL_Quit();
    return 1;
  }
  engine.log().info("window open");
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = double(SDL_GetPerformanceFrequency());
  bool running = true;
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) running = false;
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = float(double(now - last) / frequency);
    last = now;
    engine.frame(dt > 0.25f ? 0.25f : dt);
    // Until the renderer draws the scene, the window shows the sky colour.
    if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x7F, 0xB8, 0xE6));
      SDL_UpdateWindowSurface(window);
    }
    SDL_Delay(16);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace bay
