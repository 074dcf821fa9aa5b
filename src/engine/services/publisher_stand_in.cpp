#include "engine/services/publisher_stand_in.h"

namespace bay {

void PublisherStandIn::request(std::string_view method, std::string_view argument) {
  requests_.push_back({std::string(method), std::string(argument)});
  log_.info("publisher request: " + std::string(method) + " \"" + std::string(argument) + "\"");
  if (method == "ADShowVideo" || method == "TestADShowVideo") {
    if (rewardWatched_)
      answers_.push_back({"callMsg", std::string(argument)});
    else
      answers_.push_back({"callFail", ""});
  } else if (method == "onChannelInfo") {
    answers_.push_back({"callChannel", channelInfo_});
  } else if (method == "ADShowQuit") {
    quitRequested_ = true;  // the service's own quit dialog, confirmed
  }
}

void PublisherStandIn::readInput() {
  auto due = std::move(answers_);
  answers_.clear();
  for (auto& a : due)
    if (receiver_) receiver_(a.method, a.argument);
}

}  // namespace bay
