// Where the desktop window opens: its size, place and fullscreen as the player left them (the
// settings store keeps them between runs), fitted to the displays there are now.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/store.h"

namespace bay {

struct WindowPlacement {
  glm::ivec2 size{1280, 720};          // screen points; the windowed size, also while fullscreen
  std::optional<glm::ivec2> position;  // the top-left corner; none: centred
  bool fullscreen = false;
};

struct DisplayArea {
  glm::ivec2 origin{0, 0}, size{0, 0};  // the usable area of a display, in screen points
};

// The smallest window the controls still fit in.
inline constexpr glm::ivec2 kSmallestWindow{320, 180};

// What the store remembers, `fallback` for what it does not (or for values out of reach).
WindowPlacement readWindowPlacement(const Store& store, const WindowPlacement& fallback);
void writeWindowPlacement(Store& store, const WindowPlacement& placement);

// `p` fitted to `displays` (the first is the primary): a position whose corner is on none of
// them is dropped, so the window opens centred; the size is at most the display's it opens on
// and at least kSmallestWindow; a window that would hang off its display's edge is moved in.
WindowPlacement fitToDisplays(WindowPlacement p, const std::vector<DisplayArea>& displays);

// The usable areas of the displays SDL sees now (video must be started).
std::vector<DisplayArea> currentDisplays();

}  // namespace bay
