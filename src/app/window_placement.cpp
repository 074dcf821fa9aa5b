/*
 * Carries a window's size, corner and fullscreen state from one run to the next through the
 * key-value store. Stored values are laid over a fallback when read, then fitted to the displays
 * present now. Reading checks the size's range but not the corner, so a corner that lies on no
 * display is dropped only in the fitting.
 */
#include "app/window_placement.h"

#include <SDL.h>

#include <algorithm>

#include <glm/common.hpp>

namespace bay {

namespace {
// The game's own keys never start with "window_".
constexpr const char* kWidth = "window_width";
constexpr const char* kHeight = "window_height";
constexpr const char* kX = "window_x";
constexpr const char* kY = "window_y";
constexpr const char* kFullscreen = "window_fullscreen";

constexpr int kLargest = 16384;    // as --size
constexpr int kCornerMargin = 64;  // of a window on a display, enough to grab it by

// On a 1920x1080 display at 0,0 the corner may lie from 0,0 to 1856,1016.
bool cornerOn(glm::ivec2 corner, const DisplayArea& d) {
  return corner.x >= d.origin.x && corner.y >= d.origin.y && corner.x <= d.origin.x + d.size.x - kCornerMargin &&
         corner.y <= d.origin.y + d.size.y - kCornerMargin;
}
}  // namespace

WindowPlacement readWindowPlacement(const Store& store, const WindowPlacement& fallback) {
  WindowPlacement p = fallback;
  const int w = store.getInt(kWidth, 0), h = store.getInt(kHeight, 0);
  // Both must be in range, or the fallback's size stays whole; a missing key reads as 0 and fails.
  if (w > 0 && h > 0 && w <= kLargest && h <= kLargest) p.size = {w, h};
  if (store.hasKey(kX) && store.hasKey(kY)) p.position = glm::ivec2(store.getInt(kX), store.getInt(kY));
  p.fullscreen = store.getInt(kFullscreen, fallback.fullscreen ? 1 : 0) == 1;
  return p;
}

void writeWindowPlacement(Store& store, const WindowPlacement& p) {
  store.setInt(kWidth, p.size.x);
  store.setInt(kHeight, p.size.y);
  if (p.position) {
    store.setInt(kX, p.position->x);
    store.setInt(kY, p.position->y);
  } else {
    // Left in place, an earlier run's corner would be read back as this one's.
    store.deleteKey(kX);
    store.deleteKey(kY);
  }
  store.setInt(kFullscreen, p.fullscreen ? 1 : 0);
}

WindowPlacement fitToDisplays(WindowPlacement p, const std::vector<DisplayArea>& displays) {
  if (displays.empty()) return p;
  const DisplayArea* on = &displays.front();
  if (p.position) {
    auto it =
        std::find_if(displays.begin(), displays.end(), [&](const DisplayArea& d) { return cornerOn(*p.position, d); });
    if (it == displays.end())
      p.position.reset();
    else
      on = &*it;
  }
  p.size = glm::max(p.size, kSmallestWindow);
  // The display's limit comes last, so it wins over the smallest window size.
  p.size = glm::min(p.size, glm::max(on->size, glm::ivec2(1)));
  // Needs the size already cut down: a 1280 wide window at x 1000 on that 1920 display moves to
  // 640.
  if (p.position) p.position = glm::clamp(*p.position, on->origin, on->origin + on->size - p.size);
  return p;
}

std::vector<DisplayArea> currentDisplays() {
  std::vector<DisplayArea> out;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.push_back({{r.x, r.y}, {r.w, r.h}});
  }
  return out;
}

}  // namespace bay
