// The system's preferred languages from SDL (the desktop's LANGUAGE and LANG settings, the
// phone's language list on Android), and a fixed list for runs that name their own.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/locale.h"

namespace bay {

class SdlLocales final : public Locales {
public:
  std::vector<std::string> preferredLocales() const override;
};

// Headless runs, tests and `--locale TAG`: the list they were given.
class FixedLocales final : public Locales {
public:
  explicit FixedLocales(std::vector<std::string> tags = {}) : tags_(std::move(tags)) {}
  std::vector<std::string> preferredLocales() const override { return tags_; }

private:
  std::vector<std::string> tags_;
};

}  // namespace bay
