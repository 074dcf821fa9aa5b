#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/access.h"

namespace bay {

namespace {

// Finds the shape under one canvas: which objects are nodes, their widgets and rectangles.
struct Walk {
  UiLayout& out;
  Canvas* canvas;

  // Active and enabled states are read only during this walk, so switching an object shows in the
  // list once the scene's structureVersion or the canvas order has changed.
  void visit(Object& o, int parent) {
    if (!o.activeInHierarchy()) return;
    if (parent >= 0 && o.getComponent<Canvas>()) return;  // a canvas of its own is laid out on its own
    UiRect* ui = nullptr;
    UiNode node;
    node.object = &o;
    node.canvas = canvas;
    node.parent = parent;
    node.firstWidget = int(out.widgets.size());
    for (auto& c : o.components()) {
      if (!c->enabled()) continue;
      if (auto* w = dynamic_cast<Widget*>(c.get())) {
        out.widgets.push_back(w);
        if (!node.selectable) node.selectable = dynamic_cast<Selectable*>(w);
      } else if (!ui && parent >= 0) {
        // A canvas's own node gets no UiRect, so place leaves it the whole canvas; a child without
        // one takes its parent's rectangle.
        ui = dynamic_cast<UiRect*>(c.get());
      }
    }
    node.widgetCount = int(out.widgets.size()) - node.firstWidget;
    int index = int(out.nodes.size());
    out.nodes.push_back(node);
    out.shape.rects.push_back(ui);
    for (auto& child : o.children()) visit(*child, index);
  }
};

// Node i's rectangles from its parent's frame (`local` is the parent's rectangle in its own
// unscaled space; `scale` and `offset` map that space to the canvas).
void place(UiLayout& out, std::size_t i, UiLayout::Frame f, float canvasPixels) {
  UiNode& node = out.nodes[i];
  if (UiRect* ui = out.shape.rects[i]) {
    const Rect& local = f.local;
    // The anchors pick a part of the parent, and `size` is added to it. In a parent 1000 wide with
    // anchors 0 to 1, size -20, pivot 0.5 and position 0, the width is 980 and the left edge 500 -
    // 490 = 10.
    Vec2 amin = local.min() + ui->anchorMin * local.size();
    Vec2 span = (ui->anchorMax - ui->anchorMin) * local.size();
    Vec2 size = span + ui->size;
    const Transform& t = node.object->transform();
    Vec3 lp = t.localPosition(), ls = t.localScale();
    Vec2 pivotAt = amin + ui->pivot * span + Vec2(lp.x, lp.y);
    f.local = Rect{pivotAt.x - ui->pivot.x * size.x, pivotAt.y - ui->pivot.y * size.y, size.x, size.y};
    // This object's scale works about its pivot, on it and everything under it.
    Vec2 s(ls.x, ls.y);
    // Keeps the pivot still while the scale changes: with scale 1, offset 0, pivot 100 and s 0.5
    // the offset becomes 50, so 100 stays at 100 and 120 moves to 110. The offset needs the old
    // scale, so it is updated first.
    f.offset += f.scale * pivotAt * (Vec2(1.0f) - s);
    f.scale *= s;
  }
  Vec2 a = f.scale * f.local.min() + f.offset, b = f.scale * f.local.max() + f.offset;
  // A negative scale swaps the corners; taking the smaller one and the absolute size keeps width
  // and height from going negative.
  node.rect = Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  node.screen = Rect{node.rect.x * canvasPixels, node.rect.y * canvasPixels, node.rect.w * canvasPixels,
                     node.rect.h * canvasPixels};
  node.scale = f.scale;
  node.pixelsPerUnit = canvasPixels * std::fabs(f.scale.y);
  node.catchesTouches = false;
  for (int w = node.firstWidget; w < node.firstWidget + node.widgetCount; ++w)
    if (const Widget* widget = out.widgets[std::size_t(w)])
      node.catchesTouches = node.catchesTouches || widget->catchesTouches();
  if (UiRect* ui = out.shape.rects[i]) UiAccess::setComputed(*ui, node.rect, node.screen);
  out.frames[i] = f;
}

}  // namespace

// On a 2000 x 1000 screen with a 1000 x 1000 reference, sx is 2 and sy is 1: Shrink gives 2, Match
// at 0.5 gives their geometric mean 1.41, and the default gives 1.
float canvasScale(const Canvas& c, Vec2 screen) {
  Vec2 ref = glm::max(c.referenceSize, Vec2(1.0f));
  float sx = screen.x / ref.x, sy = screen.y / ref.y;
  switch (c.scaleMode) {
    case CanvasScaleMode::Shrink: return std::max(sx, sy);
    case CanvasScaleMode::Match: {
      float m = std::clamp(c.match, 0.0f, 1.0f);
      return std::exp((1.0f - m) * std::log(sx) + m * std::log(sy));
    }
    default: return std::min(sx, sy);
  }
}

namespace {
bool sameRect(const Rect& a, const Rect& b) {
  constexpr float kNear = 0.01f;  // canvas units
  return std::fabs(a.x - b.x) < kNear && std::fabs(a.y - b.y) < kNear && std::fabs(a.w - b.w) < kNear &&
         std::fabs(a.h - b.h) < kNear;
}
}  // namespace

void layoutUi(const Scene& scene, Vec2 screen, UiLayout& out, Rect safe) {
  if (safe.w <= 0 || safe.h <= 0) safe = Rect{0, 0, screen.x, screen.y};
  UiLayout::Shape& shape = out.shape;
  bool rebuild = shape.scene != &scene || shape.version != scene.structureVersion();
  if (rebuild) {
    shape.scene = &scene;
    shape.version = scene.structureVersion();
    shape.canvases = scene.findComponents<Canvas>();
    std::erase_if(shape.canvases, [](Canvas* c) { return !c->isActiveAndEnabled(); });
  }
  // Sort orders are plain fields: a change of order is seen here, not in the version.
  std::vector<Canvas*>& sorted = shape.sorted;
  bool reordered = sorted.size() != shape.canvases.size();
  // With the same canvases, the same sort orders sort them the same way.
  for (std::size_t i = 0; i < sorted.size() && !rebuild && !reordered; ++i)
    reordered = sorted[i]->sortOrder != shape.sortOrders[i];
  if (rebuild || reordered) {
    sorted = shape.canvases;
    std::stable_sort(sorted.begin(), sorted.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    shape.sortOrders.clear();
    shape.roots.clear();
    shape.rects.clear();
    out.nodes.clear();
    out.widgets.clear();
    for (Canvas* c : sorted) {
      shape.sortOrders.push_back(c->sortOrder);
      shape.roots.push_back(int(out.nodes.size()));
      Walk{out, c}.visit(c->object(), -1);
    }
  }
  out.frames.resize(out.nodes.size());
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    Canvas* c = sorted[k];
    // The canvas scales to the safe area as it would to a screen of that size.
    float s = canvasScale(*c, safe.size());
    Vec2 size = screen / s;
    UiAccess::setComputed(*c, s, size);
    const Rect inside{safe.x / s, safe.y / s, safe.w / s, safe.h / s};
    const Rect whole{0, 0, size.x, size.y};
    const bool inset = !sameRect(inside, whole);
    const std::size_t first = std::size_t(shape.roots[k]);
    const std::size_t end = k + 1 < sorted.size() ? std::size_t(shape.roots[k + 1]) : out.nodes.size();
    for (std::size_t i = first; i < end; ++i) {
      const int parent = out.nodes[i].parent;
      UiLayout::Frame f =
          parent >= 0 ? out.frames[std::size_t(parent)] : UiLayout::Frame{inside, Vec2(1.0f), Vec2(0.0f)};
      place(out, i, f, s);
      UiNode& node = out.nodes[i];
      if (inset && parent >= 0 && sameRect(node.rect, inside)) {
        // A backdrop: it covers the screen; what it holds keeps to the safe area.
        node.rect = whole;
        node.screen = Rect{0, 0, screen.x, screen.y};
        if (UiRect* ui = shape.rects[i]) UiAccess::setComputed(*ui, node.rect, node.screen);
      }
    }
  }
}

// Later nodes are drawn over earlier ones, so the first match from the end is the topmost.
int UiLayout::hit(Vec2 p) const {
  for (int i = int(nodes.size()) - 1; i >= 0; --i)
    if (nodes[i].catchesTouches && nodes[i].screen.contains(p)) return i;
  return -1;
}

Selectable* UiLayout::selectableOf(int i) const {
  for (; i >= 0; i = nodes[i].parent)
    if (nodes[i].selectable) return nodes[i].selectable;
  return nullptr;
}

int UiLayout::find(const Object* o) const {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].object == o) return int(i);
  return -1;
}

}  // namespace bay
