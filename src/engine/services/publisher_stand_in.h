// Plays the publisher service's part on the desktop and in tests: logs every request, answers
// rewarded videos and the channel information from settings, and answers "ADShowQuit" with the
// service's own quit dialog. Answers arrive on the next frame, as they do from the real service.
//
// The quit dialog: in a window it is shown over the game (`showDialogsIn`) and the player
// confirms or stays; headless runs answer it from a setting (`setQuitAnswer`), as they do for
// rewarded videos. A confirmed quit ends the game: whoever runs the frames stops after the frame
// in which `gameEnded()` turned true and shuts the program down normally.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/system.h"
#include "platform/log.h"
#include "platform/publisher.h"

namespace bay {

class Object;
class Scene;

class PublisherStandIn final : public Publisher, public System {
public:
  struct Request {
    std::string method;
    std::string argument;
  };

  explicit PublisherStandIn(Log& log) : log_(log) {}

  void request(std::string_view method, std::string_view argument) override;
  void setReceiver(Receiver receiver) override { receiver_ = std::move(receiver); }
  void setSceneUnloadHandler(std::function<void()> handler) override { sceneUnload_ = std::move(handler); }

  // How rewarded videos end: watched to the end (true) or closed early / failed (false).
  void setRewardAnswer(bool watched) { rewardWatched_ = watched; }
  // The channel information answered to "onChannelInfo", as JSON.
  void setChannelInfo(std::string json) { channelInfo_ = std::move(json); }
  // How the quit dialog is answered where none is shown: quit (true) or stay (false, the default).
  void setQuitAnswer(bool quit) { quitAnswer_ = quit; }
  // Shows the quit dialog as widgets in `scene` (a windowed run); nullptr answers it from the
  // setting above.
  void showDialogsIn(Scene* scene) { dialogScene_ = scene; }

  const std::vector<Request>& requests() const { return requests_; }
  // "ADShowQuit" was asked for at least once.
  bool quitRequested() const { return quitRequested_; }
  // The quit dialog is on screen.
  bool quitDialogShown() const { return dialog_ != nullptr; }
  // The player confirmed the quit dialog: the game ends after this frame.
  bool gameEnded() const { return ended_; }

  // Delivers the answers due, first thing in the frame.
  void readInput() override;
  void sceneUnloading() override;

private:
  void answerQuit();
  void quitAnswered(bool quit);

  Log& log_;
  Receiver receiver_;
  std::function<void()> sceneUnload_;
  bool rewardWatched_ = false;
  std::string channelInfo_ = R"({"showExit": true})";
  std::vector<Request> requests_;
  std::vector<Request> answers_;  // receiver method and text
  bool quitRequested_ = false;
  bool quitDue_ = false;  // the quit dialog comes up in the next frame
  bool quitAnswer_ = false;
  Scene* dialogScene_ = nullptr;
  Object* dialog_ = nullptr;
  bool ended_ = false;
};

}  // namespace bay
