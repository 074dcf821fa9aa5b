#include "services/ad_show.h"

#include "services/language_manager.h"

namespace bay {

void AdShow::Control(std::string_view method, std::string_view argument, bool test, std::function<void(bool)> callback) {
  std::string name = test ? "Test" + std::string(method) : std::string(method);
  if (callback) pendingVideo_ = std::move(callback);  // replaces an earlier pending one
  if (publisher_) publisher_->request(name, argument);
}

void AdShow::AdAlert(std::string_view ch, std::string_view en) {
  Control("ADShowAlert", LanguageManager::mLanguage == 1 ? ch : en);
}

}  // namespace bay
