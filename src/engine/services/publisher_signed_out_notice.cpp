/*
 * Builds the signed-out notice and closes it. The button and the keys share Ok(), which reports
 * the closing and then destroys the notice's own root, so the callback has nothing to clean up but
 * its pointer.
 */
#include "engine/services/publisher_signed_out_notice.h"

#include <utility>

#include "engine/services/publisher_panel_parts.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace bay {

void PublisherSignedOutNotice::Ok() {
  close();
  // A second Ok() before the object is gone must not destroy it again. The onDestroyed that
  // follows calls close() once more, harmlessly, as the callback is already spent.
  if (!object().destroyPending()) scene().destroy(&object());
}

void PublisherSignedOutNotice::onFrame() {
  if (input().keyDown(Key::Return) || input().keyDown(Key::Escape)) Ok();
}

void PublisherSignedOutNotice::close() {
  // Emptied before the call, so the callback can't run twice.
  if (auto c = std::exchange(closed, {})) c();
}

Object* buildSignedOutNotice(Scene& scene, std::function<void()> closed) {
  using namespace panel;
  auto [root, card] =
      servicePanel(scene, "PublisherSignedOutNotice", PublisherSignedOutNotice::kSortOrder, Vec2(960, 440));
  root->addComponent<PublisherSignedOutNotice>()->closed = std::move(closed);
  const bool zh = speaksChinese(scene);
  Object* title = box(scene, card, "Title", Vec2(0.5f, 1.0f), Vec2(880, 80), Vec2(0, -56));
  label(scene, title, zh ? "已退出登录" : "SIGNED OUT", 64, Color(1.0f));
  Object* body = box(scene, card, "Text", Vec2(0.5f, 1.0f), Vec2(880, 60), Vec2(0, -160));
  label(scene, body, zh ? "你已退出发行商账号。" : "You are signed out of the publisher's service.", 36,
        Color(0.79f, 0.82f, 0.86f, 1.0f));
  button(scene, card, root, "PublisherSignedOutNotice", "OK", zh ? "确定" : "OK", "Ok", Vec2(0.5f, 0.0f),
         Vec2(400, 120), Vec2(0, 60), Color(0.110f, 0.420f, 0.800f, 1.0f), Color(0.180f, 0.608f, 1.0f, 1.0f));
  return root;
}

}  // namespace bay
