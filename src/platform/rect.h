// An axis-aligned rectangle: x, y of one corner and a width and height. Which corner depends on
// the space it lives in (UI layout: bottom left, y up; drawing: top left, y down).
#pragma once

#include "platform/math.h"

namespace bay {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + w, y + h}; }
  Vec2 size() const { return {w, h}; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  // Edges at min are inside, edges at max are not, so neighbours never share a point.
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  bool operator==(const Rect&) const = default;
};

}  // namespace bay
