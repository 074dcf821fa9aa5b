#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/access.h"

namespace bay {

namespace {

struct Walk {
  UiLayout& out;
  Canvas* canvas;
  float canvasPixels;

  // `local` is the parent's rectangle in its own (unscaled) space; `scale` and `offset` map
  // that space to the canvas.
  void visit(Object& o, int parent, Rect local, Vec2 scale, Vec2 offset) {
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
        node.catchesTouches = node.catchesTouches || w->catchesTouches();
        if (!node.selectable) node.selectable = dynamic_cast<Selectable*>(w);
      } else if (!ui && parent >= 0) {
        ui = dynamic_cast<UiRect*>(c.get());
      }
    }
    node.widgetCount = int(out.widgets.size()) - node.firstWidget;
    if (ui) {
      Vec2 amin = local.min() + ui->anchorMin * local.size();
      Vec2 span = (ui->anchorMax - ui->anchorMin) * local.size();
      Vec2 size = span + ui->size;
      Vec3 lp = o.transform().localPosition(), ls = o.transform().localScale();
      Vec2 pivotAt = amin + ui->pivot * span + Vec2(lp.x, lp.y);
      local = Rect{pivotAt.x - ui->pivot.x * size.x, pivotAt.y - ui->pivot.y * size.y, size.x, size.y};
      // This object's scale works about its pivot, on it and everything under it.
      Vec2 s(ls.x, ls.y);
      offset += scale * pivotAt * (Vec2(1.0f) - s);
      scale *= s;
    }
    Vec2 a = scale * local.min() + offset, b = scale * local.max() + offset;
    node.rect = Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    node.screen = Rect{node.rect.x * canvasPixels, node.rect.y * canvasPixels, node.rect.w * canvasPixels,
                       node.rect.h * canvasPixels};
    node.scale = scale;
    node.pixelsPerUnit = canvasPixels * std::fabs(scale.y);
    if (ui) UiAccess::setComputed(*ui, node.rect, node.screen);
    int index = int(out.nodes.size());
    out.nodes.push_back(node);
    for (auto& child : o.children()) visit(*child, index, local, scale, offset);
  }
};

}  // namespace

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

void layoutUi(const Scene& scene, Vec2 screen, UiLayout& out) {
  out.nodes.clear();
  out.widgets.clear();
  std::vector<Canvas*> canvases = scene.findComponents<Canvas>();
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (Canvas* c : canvases) {
    if (!c->isActiveAndEnabled()) continue;
    float s = canvasScale(*c, screen);
    Vec2 size = screen / s;
    UiAccess::setComputed(*c, s, size);
    Walk walk{out, c, s};
    walk.visit(c->object(), -1, Rect{0, 0, size.x, size.y}, Vec2(1.0f), Vec2(0.0f));
  }
}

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
