/*
 * Builds panels out of plain scene objects, from the canvas down to a line of text. servicePanel
 * makes the root, the shade and the card; callers then hang boxes, labels and buttons on the card.
 * box places a rect of fixed size, stretch follows the parent's size, and fill and label add what
 * is seen. The scene creates the objects, so the pointers returned here are not for the caller to
 * free.
 */
#include "engine/services/publisher_panel_parts.h"

#include <utility>
#include <vector>

#include "platform/locale.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace bay::panel {

Object* box(Scene& scene, Object* parent, std::string name, Vec2 anchor, Vec2 size, Vec2 at) {
  Object* o = scene.createObject(std::move(name), parent);
  auto* r = o->addComponent<UiRect>();
  // Both anchors on one point keep the size fixed, whatever the parent's size. With the pivot
  // there too, an anchor of (0.5, 1) and `at` (0, -56) puts the top edge 56 below the parent's
  // top.
  r->anchorMin = r->anchorMax = anchor;
  r->pivot = anchor;
  r->size = size;
  o->transform().setLocalPosition(Vec3(at, 0.0f));
  return o;
}

Object* stretch(Scene& scene, Object* parent, std::string name) {
  Object* o = scene.createObject(std::move(name), parent);
  auto* r = o->addComponent<UiRect>();
  r->anchorMin = Vec2(0.0f);
  r->anchorMax = Vec2(1.0f);
  r->size = Vec2(0.0f);
  return o;
}

Image* fill(Object* o, Color color, float radius, bool blocks) {
  auto* img = o->addComponent<Image>();
  img->color = color;
  img->cornerRadius = radius;
  img->raycastTarget = blocks;
  return img;
}

Text* label(Scene& scene, Object* parent, std::string text, float size, Color color) {
  auto* t = stretch(scene, parent, "Label")->addComponent<Text>();
  t->text = std::move(text);
  t->fontSize = size;
  t->color = color;
  t->align = HorizontalAlign::Center;
  t->wrap = false;
  return t;
}

Object* button(Scene& scene, Object* parent, Object* target, const char* component, const char* name, std::string text,
               const char* op, Vec2 anchor, Vec2 size, Vec2 at, Color base, Color face) {
  Object* b = box(scene, parent, name, anchor, size, at);
  fill(b, base, 24);
  auto* btn = b->addComponent<Button>();
  btn->onClick.targets.push_back({target, component, op});
  Object* f = scene.createObject("Face", b);
  auto* r = f->addComponent<UiRect>();
  r->anchorMin = Vec2(0.0f);
  r->anchorMax = Vec2(1.0f);
  r->pivot = Vec2(0.5f, 1.0f);
  // Stretched, the size is added to the parent's: on a button 120 high the face is 112, hung from
  // the top, so 8 of the base show below it.
  r->size = Vec2(0, -8);
  // The face takes no touches; the base under it does.
  fill(f, face, 22, false);
  label(scene, b, std::move(text), 36, Color(1.0f));
  return b;
}

ServicePanel servicePanel(Scene& scene, std::string name, int sortOrder, Vec2 cardSize) {
  Object* root = scene.createObject(std::move(name));
  scene.keepAcrossLoads(root);
  root->addComponent<Canvas>()->sortOrder = sortOrder;
  fill(stretch(scene, root, "Shade"), Color(0.02f, 0.03f, 0.05f, 0.72f), 0);
  Object* card = box(scene, root, "Card", Vec2(0.5f), cardSize, Vec2(0.0f));
  fill(card, Color(0.110f, 0.141f, 0.188f, 1.0f), 24);
  return {root, card};
}

bool speaksChinese(const Scene& scene) {
  const Locales* locales = scene.services().locales;
  if (!locales) return false;
  const std::vector<std::string> tags = locales->preferredLocales();
  // The first tag alone decides: Chinese in second place still gives English, as does an empty
  // list.
  return !tags.empty() && isChineseLocale(tags.front());
}

}  // namespace bay::panel
