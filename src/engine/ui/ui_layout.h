// Lays out every active canvas on the screen: a flat list of the UI's objects in drawing order
// (canvases by sort order, then depth first), each with its rectangle on the screen.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

namespace bay {

struct UiNode {
  Object* object = nullptr;
  Canvas* canvas = nullptr;
  int parent = -1;                       // index in the list, -1 for a canvas
  Rect rect;                             // canvas units, origin bottom left
  Rect screen;                           // pixels, origin bottom left
  Vec2 scale{1.0f};                      // local scales multiplied down the tree
  float pixelsPerUnit = 1.0f;            // canvas scale times `scale`
  Selectable* selectable = nullptr;      // the first on the object
  int firstWidget = 0, widgetCount = 0;  // in UiLayout::widgets
  bool catchesTouches = false;
};

struct UiLayout {
  std::vector<UiNode> nodes;
  std::vector<Widget*> widgets;

  // What layoutUi keeps between calls: the tree's shape (which objects, widgets and rectangles,
  // in drawing order) is found again only when the scene's structure or the canvases' order
  // changed; each call still computes every rectangle afresh.
  struct Shape {
    const Scene* scene = nullptr;
    std::uint64_t version = ~std::uint64_t(0);
    std::vector<Canvas*> canvases;  // live ones on active objects, in the scene's order
    std::vector<Canvas*> sorted;    // by sort order, as the nodes were built
    std::vector<int> sortOrders;    // of `sorted` when the nodes were built
    std::vector<UiRect*> rects;     // per node, or null
    std::vector<int> roots;         // the node of each of `sorted`
  } shape;
  struct Frame {
    Rect local;  // the node's rectangle in its own unscaled space
    Vec2 scale{1.0f}, offset{0.0f};
  };
  std::vector<Frame> frames;  // per node, scratch of the last call

  // The topmost node under `p` (pixels, origin bottom left) that takes touches, or -1.
  int hit(Vec2 p) const;
  // The selectable that a touch on node `i` works: its own, or its nearest ancestor's.
  Selectable* selectableOf(int i) const;
  int find(const Object* o) const;
};

// Screen pixels per canvas unit for a canvas on a screen of `screen` pixels.
float canvasScale(const Canvas& canvas, Vec2 screen);

// Fills `out` (reusing its memory) and stores each Canvas's and UiRect's computed values. Each
// canvas is laid out inside `safe` (pixels, the screen's safe area; the whole screen when empty):
// what fills the safe area (a backdrop, a shade) fills the whole screen, and everything in it
// keeps to the safe area.
void layoutUi(const Scene& scene, Vec2 screen, UiLayout& out, Rect safe = {});

}  // namespace bay
