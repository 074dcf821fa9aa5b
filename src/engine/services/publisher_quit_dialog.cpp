/*
 * Builds the quit dialog and turns its buttons and keys into a single answer. Both the buttons'
 * ops and the keys end in answer(), which hands the choice to the callback. The dialog doesn't
 * remove itself: whoever gets the answer destroys the root.
 */
#include "engine/services/publisher_quit_dialog.h"

#include <string>
#include <utility>

#include "engine/services/publisher_panel_parts.h"
#include "platform/input.h"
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
  // The callback is emptied before it runs, so when it destroys the dialog, the answer(false) from
  // onDestroyed finds nothing to call.
  if (auto a = std::exchange(answered, {})) a(quit);
}

Object* buildQuitDialog(Scene& scene, std::function<void(bool quit)> answered) {
  using namespace panel;
  auto [root, card] = servicePanel(scene, "PublisherQuitDialog", PublisherQuitDialog::kSortOrder, Vec2(960, 440));
  root->addComponent<PublisherQuitDialog>()->answered = std::move(answered);
  Object* title = box(scene, card, "Title", Vec2(0.5f, 1.0f), Vec2(880, 80), Vec2(0, -56));
  const bool zh = speaksChinese(scene);
  // The service's own title, not the game's quit panel's ("退出游戏？").
  label(scene, title, zh ? "退出 BAYLINE？" : "EXIT BAYLINE?", 64, Color(1.0f));
  Object* body = box(scene, card, "Text", Vec2(0.5f, 1.0f), Vec2(880, 60), Vec2(0, -160));
  label(scene, body, zh ? "游戏将关闭，进度已保存。" : "The game closes. Your progress is saved.", 36,
        Color(0.79f, 0.82f, 0.86f, 1.0f));
  const Vec2 bottom(0.5f, 0.0f), size(400, 120);
  // Buttons 400 wide centred at -220 and 220 span -420 to -20 and 20 to 420: a gap of 40, inside
  // the card's 480 each side.
  button(scene, card, root, "PublisherQuitDialog", "QUIT", zh ? "退出" : "QUIT", "Quit", bottom, size, Vec2(-220, 60),
         Color(0.639f, 0.165f, 0.184f, 1.0f), Color(0.898f, 0.282f, 0.302f, 1.0f));
  button(scene, card, root, "PublisherQuitDialog", "STAY", zh ? "继续游戏" : "STAY", "Stay", bottom, size,
         Vec2(220, 60), Color(0.149f, 0.184f, 0.231f, 1.0f), Color(0.227f, 0.275f, 0.337f, 1.0f));
  return root;
}

}  // namespace bay
