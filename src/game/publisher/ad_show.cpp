/*
 * Sends the game's advertising events to the bound publisher service as a method name and one
 * argument, and leaves with AdReceiver the callbacks that wait for an answer.
 */
#include "publisher/ad_show.h"

#include "language/language_manager.h"

namespace bay {

void AdShow::Control(std::string_view method, std::string_view argument, bool test, std::function<void(bool)> callback,
                     AdReceiver::Lifetime lifetime) {
  // AdVideo passes `test` as true, so its "ADShowVideo" goes out as "TestADShowVideo".
  std::string name = test ? "Test" + std::string(method) : std::string(method);
  // The receiver holds the callback before the request leaves, so no answer can miss it.
  if (callback) AdReceiver::setVideoCallback(std::move(callback), lifetime);
  if (publisher_) publisher_->request(name, argument);
}

void AdShow::AdQuitFrom(std::function<void()> action) {
  // Stored before the request below, so an answer that comes during it finds the callback.
  AdReceiver::setChannelCallback([action = std::move(action)](const ChannelInfo& channel) {
    if (channel.showExit)
      action();
    else
      AdQuit();
  });
  Control("onChannelInfo", "");
}

void AdShow::AdAlert(std::string_view ch, std::string_view en) {
  Control("ADShowAlert", LanguageManager::mLanguage == 1 ? ch : en);
}

}  // namespace bay
