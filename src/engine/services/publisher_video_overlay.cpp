/*
 * Plays the video as a timed panel while the game stands still. onCreated() saves and stops game
 * time and sound, onFrame() counts real seconds, and answer() restores both and reports the
 * result. The end of the video, the CLOSE button, Escape and destruction all go through answer(),
 * which acts once.
 */
#include "engine/services/publisher_video_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/services/publisher_panel_parts.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace bay {

void PublisherVideoOverlay::onCreated() {
  // Both values are read before they are overwritten; the other way round, answer() would restore
  // a stopped game.
  timeScale_ = time().timeScale();
  soundPaused_ = audio().paused();
  time().setTimeScale(0.0f);
  audio().setPaused(true);
  paused_ = true;
}

void PublisherVideoOverlay::onFrame() {
  // Once answered, the overlay may still get frames before it is destroyed; they must not count or
  // answer.
  if (!answered) return;
  if (input().keyDown(Key::Escape)) {
    Close();
    return;
  }
  // Game time is stopped by this overlay, so only the real frame time moves the video on.
  played_ += time().realFrameTime();
  show();
  if (played_ >= kSeconds) answer(true);
}

void PublisherVideoOverlay::show() {
  if (bar) bar->fillAmount = std::clamp(played_ / kSeconds, 0.0f, 1.0f);
  // Rounded up, so 4.7 seconds left shows 5, 0.8 shows 1, and 0 appears only at the end; the max
  // keeps a late frame from going below zero.
  if (countdown) countdown->text = std::to_string(int(std::ceil(std::max(kSeconds - played_, 0.0f))));
}

void PublisherVideoOverlay::answer(bool watched) {
  // Restoring happens once, before the callback. A later answer from onDestroyed() would otherwise
  // overwrite what the game has set since.
  if (std::exchange(paused_, false)) {
    time().setTimeScale(timeScale_);
    audio().setPaused(soundPaused_);
  }
  if (auto a = std::exchange(answered, {})) a(watched);
}

Object* buildVideoOverlay(Scene& scene, std::function<void(bool watched)> answered) {
  using namespace panel;
  Object* root = scene.createObject("PublisherVideoOverlay");
  scene.keepAcrossLoads(root);
  root->addComponent<Canvas>()->sortOrder = PublisherVideoOverlay::kSortOrder;
  auto* overlay = root->addComponent<PublisherVideoOverlay>();
  overlay->answered = std::move(answered);

  // An opaque screen, as a phone's video is: it takes every touch and hides the game.
  fill(stretch(scene, root, "Screen"), Color(0.035f, 0.043f, 0.059f, 1.0f), 0);

  Object* title = box(scene, root, "Title", Vec2(0.5f), Vec2(1400, 110), Vec2(0, 170));
  const bool zh = speaksChinese(scene);
  label(scene, title, zh ? "奖励视频" : "REWARDED VIDEO", 84, Color(1.0f));
  Object* body = box(scene, root, "Text", Vec2(0.5f), Vec2(1400, 60), Vec2(0, 60));
  label(scene, body,
        zh ? "看完视频即可获得奖励，中途关闭将没有奖励。"
           : "Watch to the end for your reward. Closing now gives nothing.",
        36, Color(0.79f, 0.82f, 0.86f, 1.0f));

  // The bar: a dark track and the part played over it.
  Object* track = box(scene, root, "Track", Vec2(0.5f), Vec2(1200, 28), Vec2(0, -60));
  fill(track, Color(0.149f, 0.184f, 0.231f, 1.0f), 14, false);
  Object* played = stretch(scene, track, "Played");
  // show() drives this fill and the countdown below through the pointers kept on the component.
  overlay->bar = fill(played, Color(0.180f, 0.608f, 1.0f, 1.0f), 14, false);
  overlay->bar->fillMethod = FillMethod::Horizontal;
  overlay->bar->fillAmount = 0.0f;
  Object* seconds = box(scene, root, "Countdown", Vec2(0.5f), Vec2(400, 110), Vec2(0, -170));
  overlay->countdown = label(scene, seconds, std::to_string(int(PublisherVideoOverlay::kSeconds)), 96, Color(1.0f));

  // Anchored and pivoted at the top right corner, 48 units in from both edges; "Close" must match
  // the name in describe().
  button(scene, root, root, "PublisherVideoOverlay", "CLOSE", zh ? "关闭" : "CLOSE", "Close", Vec2(1.0f),
         Vec2(280, 110), Vec2(-48, -48), Color(0.149f, 0.184f, 0.231f, 1.0f), Color(0.227f, 0.275f, 0.337f, 1.0f));
  return root;
}

}  // namespace bay
