/*
 * Sends named requests to the publisher and routes its answers to callbacks held in two slots, one
 * for videos and one for channel information. receive picks the slot by the answer's name.
 */
#include "services/ad_show.h"

#include "services/channel_info.h"
#include "services/language_manager.h"

namespace bay {

void AdShow::Control(std::string_view method, std::string_view argument, bool test,
                     std::function<void(bool)> callback) {
  std::string name = test ? "Test" + std::string(method) : std::string(method);
  if (callback) pendingVideo_ = std::move(callback);  // replaces an earlier pending one
  if (publisher_) publisher_->request(name, argument);
}

void AdShow::AdQuitFrom(std::function<void()> action) {
  // The exit choice waits here until callChannel arrives: showExit true runs the action, anything
  // else goes to AdQuit.
  pendingChannel_ = [action = std::move(action)](std::string_view info) {
    if (channelShowsExit(info))
      action();
    else
      AdQuit();
  };
  Control("onChannelInfo", "");
}

void AdShow::receive(std::string_view method, std::string_view text) {
  if (method == "callMsg") {
    if (text.empty() || !pendingVideo_) return;  // an empty answer completes nothing
    takeVideoCallback()(true);
  } else if (method == "callFail") {
    if (pendingVideo_) takeVideoCallback()(false);
  } else if (method == "callChannel") {
    // The slot is emptied before the call, so a repeated answer finds nothing to run.
    if (auto channel = std::exchange(pendingChannel_, {})) channel(text);
  }
}

void AdShow::AdAlert(std::string_view ch, std::string_view en) {
  Control("ADShowAlert", LanguageManager::mLanguage == 1 ? ch : en);
}

}  // namespace bay
