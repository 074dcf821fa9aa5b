/*
 * Plays the publisher service without a phone. request() never calls the receiver: it queues an
 * answer or marks a panel as due, and readInput() later delivers the answers and then opens the
 * panels. With a dialog scene the player answers on a panel; without one, preset values answer for
 * the video and the quit dialog. A panel's callback clears the pointer that marks it as open,
 * which lets the next one be shown.
 */
#include "engine/services/publisher_stand_in.h"

#include <utility>

#include "engine/services/publisher_quit_dialog.h"
#include "engine/services/publisher_signed_out_notice.h"
#include "engine/services/publisher_video_overlay.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace bay {

void PublisherStandIn::request(std::string_view method, std::string_view argument) {
  requests_.push_back({std::string(method), std::string(argument)});
  log_.info("publisher request: " + std::string(method) + " \"" + std::string(argument) + "\"");
  if (method == "ADShowVideo" || method == "TestADShowVideo") {
    if (dialogScene_) {
      // One video at a time: asked again while one plays, it answers for the newest request,
      // as the game's receiver now waits for that one.
      videoArgument_ = argument;
      // With "a" playing and "b" asked for, the one video ends with callMsg "b".
      if (video_)
        log_.info("publisher: rewarded video already playing; it answers this request");
      else
        videoDue_ = true;
    } else if (rewardWatched_) {
      answer("callMsg", std::string(argument));
    } else {
      answer("callFail", "");
    }
  } else if (method == "onChannelInfo") {
    answer("callChannel", channelInfo_);
  } else if (method == "ADShowQuit") {
    // quitDue_ is used up by the next readInput(); quitRequested_ stays set there.
    quitRequested_ = true;
    quitDue_ = true;
  } else if (method == "onLogout") {
    if (dialogScene_)
      signedOutDue_ = true;
    else
      log_.info("publisher: logout (the service's own; nothing to do on the desktop)");
  }
}

void PublisherStandIn::readInput() {
  // The receiver may send requests from inside the loop. Their answers land in the emptied
  // answers_ and wait for the next call, so the list being walked never changes.
  auto due = std::move(answers_);
  answers_.clear();
  for (auto& a : due) {
    log_.info("publisher answer: " + a.method + " \"" + a.argument + "\"");
    if (receiver_) receiver_(a.method, a.argument);
  }
  // Each flag is cleared even if its panel is already up, so a repeated request is dropped, not
  // saved for later. Coming after the loop, this also shows panels the receiver has just asked
  // for.
  if (std::exchange(videoDue_, false)) showVideo();
  if (std::exchange(quitDue_, false)) answerQuit();
  if (std::exchange(signedOutDue_, false)) showSignedOut();
  // Taken last, to count the panels opened above.
  covering_ = dialog_ || video_ || notice_;
}

void PublisherStandIn::showSignedOut() {
  if (notice_ || !dialogScene_) return;  // one notice at a time
  log_.info("publisher: logout; the signed-out notice is shown");
  notice_ = buildSignedOutNotice(*dialogScene_, [this] {
    notice_ = nullptr;
    log_.info("publisher: signed-out notice closed");
  });
}

void PublisherStandIn::answer(std::string method, std::string text) {
  answers_.push_back({std::move(method), std::move(text)});
}

void PublisherStandIn::showVideo() {
  if (video_ || !dialogScene_) return;
  log_.info("publisher: rewarded video playing");
  video_ = buildVideoOverlay(*dialogScene_, [this](bool watched) {
    // The pointer is cleared first, so the video no longer counts as open. The overlay may also be
    // going because something else destroyed it, hence the destroyPending check.
    Object* shown = std::exchange(video_, nullptr);
    if (shown && !shown->destroyPending()) shown->scene().destroy(shown);
    log_.info(std::string("publisher: rewarded video ") + (watched ? "watched to the end" : "closed early"));
    // Queued like any other answer: the receiver hears it in a later readInput(), not inside the
    // overlay's callback.
    if (watched)
      answer("callMsg", videoArgument_);
    else
      answer("callFail", "");
  });
}

void PublisherStandIn::sceneUnloading() {
  if (sceneUnload_) sceneUnload_();
}

void PublisherStandIn::answerQuit() {
  if (ended_ || dialog_) return;  // one dialog at a time; after the end nothing more
  if (!dialogScene_) {
    log_.info(std::string("publisher: quit dialog answered headless: ") + (quitAnswer_ ? "quit" : "stay"));
    // Headless, the preset answer takes the same path as a player's choice.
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
  // Staying changes nothing, so a later request can ask again; quitting sets ended_, after which
  // answerQuit() ignores requests.
  if (!quit) return;
  ended_ = true;
  log_.info("publisher: the game ends after this frame");
}

}  // namespace bay
