// The link opener: SDL_OpenURL in a window, and in headless runs and tests a record of what
// would have been opened (scenarios check it with `expect opened`).
#pragma once

#include <string>
#include <vector>

#include "platform/links.h"
#include "platform/log.h"

namespace bay {

class LinkOpener final : public Links {
public:
  // `system` true hands links to the system; false only records them.
  LinkOpener(Log& log, bool system) : log_(log), system_(system) {}

  bool open(std::string_view url) override;

  // Every link handed on (or, headless, that would have been), in order.
  const std::vector<std::string>& opened() const { return opened_; }

  // "" when `url` may be handed to the system, otherwise why not.
  static std::string refusal(std::string_view url);

private:
  Log& log_;
  bool system_;
  std::vector<std::string> opened_;
};

}  // namespace bay
