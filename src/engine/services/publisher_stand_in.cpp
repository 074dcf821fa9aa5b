#include "engine/services/publisher_stand_in.h"

#include <utility>

#include "engine/services/publisher_quit_dialog.h"
#include "platform/object.h"
#include "platform/scene.h"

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
    quitRequested_ = true;
    quitDue_ = true;
  } else if (method == "onLogout") {
    log_.info("publisher: logout (the service's own; nothing to do on the desktop)");
  }
}

void PublisherStandIn::readInput() {
  auto due = std::move(answers_);
  answers_.clear();
  for (auto& a : due)
    if (receiver_) receiver_(a.method, a.argument);
  if (std::exchange(quitDue_, false)) answerQuit();
}

void PublisherStandIn::sceneUnloading() {
  if (sceneUnload_) sceneUnload_();
}

void PublisherStandIn::answerQuit() {
  if (ended_ || dialog_) return;  // one dialog at a time; after the end nothing more
  if (!dialogScene_) {
    log_.info(std::string("publisher: quit dialog answered headless: ") + (quitAnswer_ ? "quit" : "stay"));
    quitAnswered(quitAnswer_);
    return;
  }
  log_.info("publisher: quit dialog shown");
  dialog_ = buildQuitDialog(*dialogScene_, [this](bool quit) {
    Object* shown = std::exchange(dialog_, nullptr);
    if (shown && !shown->destroyPending()) shown->scene().destroy(shown);
    log_.info(std::string("publisher: quit dialog: ") + (quit ? "quit" : "stay"));
    quitAnswered(quit);
  });
}

void PublisherStandIn::quitAnswered(bool quit) {
  if (!quit) return;
  ended_ = true;
  log_.info("publisher: the game ends after this frame");
}

}  // namespace bay
