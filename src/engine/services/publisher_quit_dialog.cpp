#include "engine/services/publisher_quit_dialog.h"

#include <string>
#include <utility>

#include "platform/input.h"
#include "platform/locale.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace bay {

void PublisherQuitDialog::onFrame() {
  if (input().keyDown(Key::Return))
    Quit();
  else if (input().keyDown(Key::Escape))
    Stay();
}

void PublisherQuitDialog::answer(bool quit) {
  if (auto a = std::exchange(answered, {})) a(quit);
}

namespace {

Object* box(Scene& scene, Object* parent, std::string name, Vec2 anchor, Vec2 size, Vec2 at) {
  Object* o = scene.createObject(std::move(name), parent);
  auto* r = o->addComponent<UiRect>();
  r->anchorMin = r->anchorMax = anchor;
  r->pivot = anchor;
  r->size = size;
  o->transform().setLocalPosition(Vec3(at, 0.0f));
  return o;
}

Image* fill(Object* o, Color color, float radius, bool blocks = true) {
  auto* img = o->addComponent<Image>();
  img->color = color;
  img->cornerRadius = radius;
  img->raycastTarget = blocks;
  return img;
}

void label(Scene& scene, Object* parent, std::string text, float size, Color color) {
  Object* o = scene.createObject("Label", parent);
  auto* r = o->addComponent<UiRect>();
  r->anchorMin = Vec2(0.0f);
  r->anchorMax = Vec2(1.0f);
  r->size = Vec2(0.0f);
  auto* t = o->addComponent<Text>();
  t->text = std::move(text);
  t->fontSize = size;
  t->color = color;
  t->align = HorizontalAlign::Center;
  t->wrap = false;
}

void button(Scene& scene, Object* card, Object* root, const char* name, const char* text, const char* op, float x,
            Color base, Color face) {
  Object* b = box(scene, card, name, Vec2(0.5f, 0.0f), Vec2(400, 120), Vec2(x, 60));
  fill(b, base, 24);
  auto* btn = b->addComponent<Button>();
  btn->onClick.targets.push_back({root, "PublisherQuitDialog", op});
  Object* f = scene.createObject("Face", b);
  auto* r = f->addComponent<UiRect>();
  r->anchorMin = Vec2(0.0f);
  r->anchorMax = Vec2(1.0f);
  r->pivot = Vec2(0.5f, 1.0f);
  r->size = Vec2(0, -8);
  fill(f, face, 22, false);
  label(scene, b, text, 36, Color(1.0f));
}

// The service speaks the system's language, as its dialogs on a phone do.
bool systemSpeaksChinese(const Scene& scene) {
  const Locales* locales = scene.services().locales;
  if (!locales) return false;
  const std::vector<std::string> tags = locales->preferredLocales();
  return !tags.empty() && isChineseLocale(tags.front());
}

}  // namespace

Object* buildQuitDialog(Scene& scene, std::function<void(bool quit)> answered) {
  Object* root = scene.createObject("PublisherQuitDialog");
  scene.keepAcrossLoads(root);
  root->addComponent<Canvas>()->sortOrder = PublisherQuitDialog::kSortOrder;
  root->addComponent<PublisherQuitDialog>()->answered = std::move(answered);

  // The shade takes every touch, so nothing of the game under it can be pressed.
  Object* shade = scene.createObject("Shade", root);
  auto* r = shade->addComponent<UiRect>();
  r->anchorMin = Vec2(0.0f);
  r->anchorMax = Vec2(1.0f);
  r->size = Vec2(0.0f);
  fill(shade, Color(0.02f, 0.03f, 0.05f, 0.72f), 0);

  Object* card = box(scene, root, "Card", Vec2(0.5f), Vec2(960, 440), Vec2(0.0f));
  fill(card, Color(0.110f, 0.141f, 0.188f, 1.0f), 24);  // opaque: the game's own panels may sit under it
  Object* title = box(scene, card, "Title", Vec2(0.5f, 1.0f), Vec2(880, 80), Vec2(0, -56));
  const bool zh = systemSpeaksChinese(scene);
  label(scene, title, zh ? "退出游戏？" : "EXIT BAYLINE?", 64, Color(1.0f));
  Object* body = box(scene, card, "Text", Vec2(0.5f, 1.0f), Vec2(880, 60), Vec2(0, -160));
  label(scene, body, zh ? "游戏将关闭，进度已保存。" : "The game closes. Your progress is saved.", 36,
        Color(0.79f, 0.82f, 0.86f, 1.0f));
  button(scene, card, root, "QUIT", zh ? "退出" : "QUIT", "Quit", -220, Color(0.639f, 0.165f, 0.184f, 1.0f),
         Color(0.898f, 0.282f, 0.302f, 1.0f));
  button(scene, card, root, "STAY", zh ? "继续游戏" : "STAY", "Stay", 220, Color(0.149f, 0.184f, 0.231f, 1.0f),
         Color(0.227f, 0.275f, 0.337f, 1.0f));
  return root;
}

}  // namespace bay
