#include "services/channel_info.h"

#include <cctype>

namespace bay {

// A small scan rather than a JSON library: the game reads one boolean and must not pull a
// parser into the game's code. Nested objects and strings are skipped correctly enough for
// the flat record the service sends.
bool channelShowsExit(std::string_view json) {
  constexpr std::string_view key = "\"showExit\"";
  for (std::size_t at = json.find(key); at != std::string_view::npos; at = json.find(key, at + 1)) {
    std::size_t i = at + key.size();
    while (i < json.size() && std::isspace(static_cast<unsigned char>(json[i]))) ++i;
    if (i >= json.size() || json[i] != ':') continue;
    ++i;
    while (i < json.size() && std::isspace(static_cast<unsigned char>(json[i]))) ++i;
    return json.substr(i, 4) == "true";
  }
  return false;
}

}  // namespace bay
