// Plays the publisher service's part on the desktop and in tests: logs every request and every
// answer, plays rewarded videos, answers the channel information from a setting, answers
// "ADShowQuit" with the service's own quit dialog, and in a window shows its signed-out notice
// after "onLogout". Answers arrive on the next frame at the earliest, as they do from the real
// service.
//
// The service's panels: in a window (`showDialogsIn`) the rewarded video plays as an overlay
// that the player watches to the end ("callMsg") or closes early ("callFail"), and the quit
// dialog comes up over the game for the player to confirm or stay; after a logout the service's
// signed-out notice comes up until the player closes it. Headless runs answer the first two
// from settings (`setRewardAnswer`, `setQuitAnswer`) and only log the logout. A confirmed quit
// ends the game: whoever runs the frames stops after the frame in which `gameEnded()` turned
// true and shuts the program down normally.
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

  // What "onChannelInfo" is answered with unless a setting says otherwise: the game shows its
  // own quit confirmation.
  static constexpr const char* kDefaultChannelInfo = R"({"showExit": true})";

  explicit PublisherStandIn(Log& log) : log_(log) {}

  void request(std::string_view method, std::string_view argument) override;
  void setReceiver(Receiver receiver) override { receiver_ = std::move(receiver); }
  void setSceneUnloadHandler(std::function<void()> handler) override { sceneUnload_ = std::move(handler); }

  // How rewarded videos end where none is shown: watched to the end (true) or closed early /
  // failed (false, the default).
  void setRewardAnswer(bool watched) { rewardWatched_ = watched; }
  // The channel information answered to "onChannelInfo", as JSON.
  void setChannelInfo(std::string json) { channelInfo_ = std::move(json); }
  // How the quit dialog is answered where none is shown: quit (true) or stay (false, the default).
  void setQuitAnswer(bool quit) { quitAnswer_ = quit; }
  // Shows the rewarded video and the quit dialog as widgets in `scene` (a windowed run);
  // nullptr answers them from the settings above.
  void showDialogsIn(Scene* scene) { dialogScene_ = scene; }

  const std::vector<Request>& requests() const { return requests_; }
  // "ADShowQuit" was asked for at least once.
  bool quitRequested() const { return quitRequested_; }
  // The quit dialog is on screen.
  bool quitDialogShown() const { return dialog_ != nullptr; }
  // A rewarded video is playing on screen.
  bool videoShown() const { return video_ != nullptr; }
  // The player confirmed the quit dialog: the game ends after this frame.
  bool gameEnded() const { return ended_; }
  // A dialog or video was on screen as this frame began (so the key that closes it this frame
  // reaches nothing under it).
  bool coversGame() const override { return covering_; }

  // Delivers the answers due, first thing in the frame.
  void readInput() override;
  void sceneUnloading() override;

private:
  void answer(std::string method, std::string text);
  void showVideo();
  void answerQuit();
  void quitAnswered(bool quit);
  void showSignedOut();

  Log& log_;
  Receiver receiver_;
  std::function<void()> sceneUnload_;
  bool rewardWatched_ = false;
  std::string channelInfo_ = kDefaultChannelInfo;
  std::vector<Request> requests_;
  std::vector<Request> answers_;  // receiver method and text
  bool quitRequested_ = false;
  bool quitDue_ = false;  // the quit dialog comes up in the next frame
  bool quitAnswer_ = false;
  Scene* dialogScene_ = nullptr;
  Object* dialog_ = nullptr;
  bool videoDue_ = false;      // the video comes up in the next frame
  std::string videoArgument_;  // what the video on screen answers "callMsg" with
  Object* video_ = nullptr;
  bool signedOutDue_ = false;  // the signed-out notice comes up in the next frame
  Object* notice_ = nullptr;
  bool ended_ = false;
  bool covering_ = false;
};

}  // namespace bay
