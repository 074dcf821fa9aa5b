// The publisher service's own quit dialog, as the stand-in shows it in a window: a shade over
// the game, a card asking whether to quit, QUIT and STAY buttons. Return quits and Escape stays,
// for the keyboard. It is the service's panel, not the game's, so it is built here rather than
// read from the game's content, and it stays up through scene loads.
#pragma once

#include <functional>

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class Object;
class Scene;

class PublisherQuitDialog : public Component {
public:
  static constexpr int kSortOrder = 1000;  // over every canvas of the game

  // Called once with the player's choice: true to quit. A dialog destroyed unanswered stays.
  std::function<void(bool quit)> answered;

  static void describe(Describe<PublisherQuitDialog>& d) {
    d.op("Quit", &PublisherQuitDialog::Quit).op("Stay", &PublisherQuitDialog::Stay);
  }

  void Quit() { answer(true); }
  void Stay() { answer(false); }

  void onFrame() override;
  void onDestroyed() override { answer(false); }

private:
  void answer(bool quit);
};

// Builds the dialog at the top of `scene`, kept across scene loads; PublisherQuitDialog must be
// registered. Returns its root, which carries the component.
Object* buildQuitDialog(Scene& scene, std::function<void(bool quit)> answered);

}  // namespace bay
