// The languages the player's system prefers, as the platform reports them.
#pragma once

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace bay {

class Locales {
public:
  virtual ~Locales() = default;
  // The system's preferred languages, most wanted first, as tags: a language, then optionally a
  // script or a region after "-" ("zh-TW", "zh-Hans", "en-GB", "fr"). Empty when the system
  // names none. Asked once at start; cheap enough for any time.
  virtual std::vector<std::string> preferredLocales() const = 0;
};

// A tag whose language is Chinese, in any script or region ("zh", "zh-Hant", "zh_CN", "ZH-tw").
inline bool isChineseLocale(std::string_view tag) {
  if (tag.size() < 2 || std::tolower(static_cast<unsigned char>(tag[0])) != 'z' ||
      std::tolower(static_cast<unsigned char>(tag[1])) != 'h')
    return false;
  return tag.size() == 2 || tag[2] == '-' || tag[2] == '_';
}

}  // namespace bay
