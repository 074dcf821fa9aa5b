/*
 * Hands the publisher service's answers to the callbacks waiting in two static slots. deliver()
 * picks a method of the current receiver by name, and that method empties its slot and runs the
 * callback. The slots belong to the class, so they outlast a single receiver.
 */
#include "publisher/ad_receiver.h"

#include <utility>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "publisher/ad_show.h"

namespace bay {

void AdReceiver::onCreated() {
  if (current_ && current_ != this) {
    scene().destroy(&object());
    return;
  }
  current_ = this;
  scene().keepAcrossLoads(&object());
  AdShow::Control("onReady", "");
}

void AdReceiver::onDestroyed() {
  // The check keeps a duplicate that goes away from unregistering the receiver that stays.
  if (current_ == this) current_ = nullptr;
}

void AdReceiver::callMsg(std::string info) {
  if (info.empty() || !pendingVideo_) return;
  // The slot is emptied before the callback runs, so a new callback stored from inside it is kept.
  std::exchange(pendingVideo_, {})(true);
}

void AdReceiver::callFail(std::string) {
  if (pendingVideo_) std::exchange(pendingVideo_, {})(false);
}

void AdReceiver::callChannel(std::string info) {
  if (!pendingChannel_) return;
  std::string problem;
  ChannelInfo channel = readChannelInfo(*services().json, info, problem);
  if (!problem.empty())
    log().warn("publisher channel information: " + problem + "; the service's quit dialog follows: " + info);
  std::exchange(pendingChannel_, {})(channel);
}

void AdReceiver::deliver(std::string_view method, std::string_view text) {
  AdReceiver* r = current_;
  if (!r) return;
  if (method == "callMsg")
    r->callMsg(std::string(text));
  else if (method == "callFail")
    r->callFail(std::string(text));
  else if (method == "callChannel")
    r->callChannel(std::string(text));
  else
    r->log().warn("publisher answer with an unknown method: \"" + std::string(method) + "\"");
}

}  // namespace bay
