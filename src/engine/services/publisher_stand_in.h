// Plays the publisher service's part on the desktop and in tests: logs every request, answers
// rewarded videos and the channel information from settings, and asks the program to quit
// where the service would show its quit dialog. Answers arrive on the next frame, as they do
// from the real service.
#pragma once

#include <string>
#include <vector>

#include "engine/core/system.h"
#include "platform/log.h"
#include "platform/publisher.h"

namespace bay {

class PublisherStandIn final : public Publisher, public System {
public:
  struct Request {
    std::string method;
    std::string argument;
  };

  explicit PublisherStandIn(Log& log) : log_(log) {}

  void request(std::string_view method, std::string_view argument) override;
  void setReceiver(Receiver receiver) override { receiver_ = std::move(receiver); }

  // How rewarded videos end: watched to the end (true) or closed early / failed (false).
  void setRewardAnswer(bool watched) { rewardWatched_ = watched; }
  // The channel information answered to "onChannelInfo", as JSON.
  void setChannelInfo(std::string json) { channelInfo_ = std::move(json); }
  const std::vector<Request>& requests() const { return requests_; }
  bool quitRequested() const { return quitRequested_; }

  // Delivers the answers due, first thing in the frame.
  void readInput() override;

private:
  Log& log_;
  Receiver receiver_;
  bool rewardWatched_ = false;
  std::string channelInfo_ = R"({"showExit": true})";
  std::vector<Request> requests_;
  std::vector<Request> answers_;  // receiver method and text
  bool quitRequested_ = false;
};

}  // namespace bay
