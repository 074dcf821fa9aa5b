// The publisher service's rewarded video, as the stand-in plays it in a window: a full-screen
// panel with a countdown bar that the player watches to the end or closes early (the CLOSE
// button, or Escape). A phone's video covers the game and the game stops under it, so the
// overlay pauses game time and sound while it is up and gives them back as they were. Like the
// quit dialog it is the service's panel, built here, and it stays up through scene loads.
#pragma once

#include <functional>

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class Image;
class Object;
class Scene;
class Text;

class PublisherVideoOverlay : public Component {
public:
  static constexpr int kSortOrder = 1001;  // over the game and the service's quit dialog
  static constexpr float kSeconds = 5.0f;  // real time: the video plays while the game is paused

  // Called once: true when the video played to the end, false when it was closed early. An
  // overlay destroyed unanswered counts as closed.
  std::function<void(bool watched)> answered;
  Image* bar = nullptr;       // its fill follows the video, 0 to 1
  Text* countdown = nullptr;  // whole seconds left

  static void describe(Describe<PublisherVideoOverlay>& d) { d.op("Close", &PublisherVideoOverlay::Close); }

  void Close() { answer(false); }

  void onCreated() override;
  void onFrame() override;
  void onDestroyed() override { answer(false); }

  // Real seconds the video has played.
  float played() const { return played_; }

private:
  void answer(bool watched);
  void show();

  float played_ = 0.0f;
  bool paused_ = false;  // the game's time and sound are held by this overlay
  float timeScale_ = 1.0f;
  bool soundPaused_ = false;
};

// Builds the overlay at the top of `scene`, kept across scene loads; PublisherVideoOverlay must
// be registered. Returns its root, which carries the component.
Object* buildVideoOverlay(Scene& scene, std::function<void(bool watched)> answered);

}  // namespace bay
