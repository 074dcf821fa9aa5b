// The receiving side of the publisher service: the one object its answers are addressed to.
// It wakes once per run, tells the service it is there and stays through scene loads; any
// later one (a scene may carry its own) removes itself, so answers never reach two receivers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/registry.h"
#include "publisher/channel_info.h"

namespace bay {

class AdReceiver : public Component {
public:
  using VideoCallback = std::function<void(bool watched)>;
  using ChannelCallback = std::function<void(const ChannelInfo&)>;
  // How long a waiting callback may wait: one that holds a scene's components goes with the
  // scene; one that holds only what lives for the whole run (the store, a static) outlasts it.
  enum class Lifetime { Scene, Game };

  static void describe(Describe<AdReceiver>& d) {
    d.op("callMsg", &AdReceiver::callMsg)
        .op("callFail", &AdReceiver::callFail)
        .op("callChannel", &AdReceiver::callChannel);
  }

  void onCreated() override;
  void onDestroyed() override;

  // The rewarded video succeeded: completes the pending callback with true. An empty `info`
  // neither completes nor clears it.
  void callMsg(std::string info);
  // The rewarded video failed or was closed: completes the pending callback with false.
  void callFail(std::string info);
  // The channel information (JSON): hands it to the pending channel callback.
  void callChannel(std::string info);

  // Where the platform delivers the service's answers: to the receiver that is awake. With none
  // awake an answer goes nowhere, as a message to a missing object does on the phone.
  static void deliver(std::string_view method, std::string_view text);
  // The receiver that is awake, or nullptr.
  static AdReceiver* current() { return current_; }

  // The two pending slots. Storing replaces what was waiting; each callback runs at most once.
  static void setVideoCallback(VideoCallback callback, Lifetime lifetime = Lifetime::Scene) {
    pendingVideo_ = std::move(callback);
    videoLifetime_ = lifetime;
  }
  static void setChannelCallback(ChannelCallback callback) { pendingChannel_ = std::move(callback); }
  static bool videoPending() { return bool(pendingVideo_); }
  static bool channelPending() { return bool(pendingChannel_); }
  static void dropPending() {
    pendingVideo_ = {};
    pendingChannel_ = {};
  }
  // The scene is unloading: what holds its components goes, a game-long video callback stays.
  static void dropSceneBound() {
    if (videoLifetime_ == Lifetime::Scene) pendingVideo_ = {};
    pendingChannel_ = {};
  }

private:
  static inline AdReceiver* current_ = nullptr;
  static inline VideoCallback pendingVideo_;
  static inline Lifetime videoLifetime_ = Lifetime::Scene;
  static inline ChannelCallback pendingChannel_;
};

}  // namespace bay
