// The safe area: the part of the screen that a finger can use and that the game's touch targets
// keep to, clear of a phone's display cutout, rounded corners and system bars. The platform
// hands in the insets (on the desktop `--safe-area L,T,R,B`; on Android the display cutout) and
// Input::safeArea() gives the rectangle: the UI lays every canvas out inside it, the steering
// wheel sits in it, and a layout editor fits stored layouts into it. Touch targets are sized by
// the screen's density, no smaller than kMinTouchMillimetres.
#pragma once

#include <algorithm>

#include "platform/rect.h"

namespace bay {

// Pixels kept clear at each edge of the screen.
struct SafeAreaInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const SafeAreaInsets&) const = default;
};

// The usual floor for something a thumb must hit.
inline constexpr float kMinTouchMillimetres = 9.0f;
// Where the platform names no density (a desktop monitor, headless runs).
inline constexpr float kDefaultDpi = 96.0f;

// The rectangle of a screen of `screen` pixels inside `insets`, origin at the bottom left. Insets
// that leave nothing leave the whole screen instead (a wrong setting must not hide the game).
inline Rect safeAreaOf(Vec2 screen, SafeAreaInsets in) {
  const float l = std::max(0.0f, in.left), r = std::max(0.0f, in.right);
  const float t = std::max(0.0f, in.top), b = std::max(0.0f, in.bottom);
  if (l + r >= screen.x || t + b >= screen.y) return Rect{0, 0, screen.x, screen.y};
  return Rect{l, b, screen.x - l - r, screen.y - t - b};
}

// The smallest side, in pixels, of a touch target at `dpi` pixels per inch.
inline float minTouchPixels(float dpi) { return kMinTouchMillimetres / 25.4f * (dpi > 0 ? dpi : kDefaultDpi); }

}  // namespace bay
