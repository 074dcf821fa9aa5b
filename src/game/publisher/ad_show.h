// The advertising events: the moments the game tells the publisher service about.
// A static facade, as every part of the game reports through it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/publisher.h"
#include "publisher/ad_receiver.h"

namespace bay {

class AdShow {
public:
  // The service the facade talks to; set once when the game starts. Nothing waits for an
  // answer from a service that is not this one.
  static void bind(Publisher* publisher) {
    publisher_ = publisher;
    AdReceiver::dropPending();
  }

  // One request: `method` (with "Test" before it when `test`) and its one argument. A rewarded
  // video's completion callback is held by the receiver before the request goes out.
  static void Control(std::string_view method, std::string_view argument = "", bool test = false,
                      std::function<void(bool)> callback = {},
                      AdReceiver::Lifetime lifetime = AdReceiver::Lifetime::Scene);

  static void AdCom() { Control("ADShowNative", "101"); }
  static void AdPause() {
    AdCom();
    Control("TestADInterstitial", "");
  }
  static void AdLoad() { Control("ADShowNative", "102"); }
  static void AdLoadEnd() { Control("ADShowNative", "144"); }
  static void AdWin() { Control("ADShowNative", "103", true); }
  static void AdLost() { Control("ADShowNative", "104", true); }
  static void AdLevelChoose() { Control("ADShowNative", "105"); }
  static void AdHome() { Control("ADShowNative", "106"); }
  static void AdOther() { Control("ADShowNative", "107"); }
  static void AdInGame() { Control("ADShowNative", "108"); }
  static void AdInGamePause() { Control("ADShowNative", "109"); }
  static void AdStartToGame() { Control("ADShowNative", "110"); }
  static void AdQuit() { Control("ADShowQuit", ""); }
  static void AdLogout() { Control("onLogout", ""); }
  // Shows the Chinese text when the display language is 1, else the English one.
  static void AdAlert(std::string_view ch, std::string_view en);
  // Asks the service whether the game shows its own quit confirmation: runs `action` when the
  // answer says so, else performs AdQuit (the service's own quit dialog).
  static void AdQuitFrom(std::function<void()> action);
  // `done` goes with the scene unless `lifetime` says it holds nothing of it.
  static void AdVideo(std::string_view unlockKey, std::function<void(bool)> done,
                      AdReceiver::Lifetime lifetime = AdReceiver::Lifetime::Scene) {
    Control("ADShowVideo", unlockKey, true, std::move(done), lifetime);
  }

  // Whether a rewarded video or the channel information is still awaited.
  static bool videoPending() { return AdReceiver::videoPending(); }
  static bool channelPending() { return AdReceiver::channelPending(); }
  // The waiting callbacks left by a component of the loaded scene (the item unlock buttons, the
  // menu's quit flow) go with the scene at the service's unload notice, so an answer that comes
  // after the scene went calls nothing. A mode unlock's callback holds only the store and its
  // flag, so it stays and the video still unlocks the mode.
  static void dropSceneCallbacks() { AdReceiver::dropSceneBound(); }

private:
  static inline Publisher* publisher_ = nullptr;
};

}  // namespace bay
