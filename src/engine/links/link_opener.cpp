/*
 * Checks a link against a short list of schemes, records it, and then either hands it to SDL or
 * just logs it. A refused link is logged as an error and not recorded.
 */
#include "engine/links/link_opener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace bay {

namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() > prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char p, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == p;
         });
}

}  // namespace

std::string LinkOpener::refusal(std::string_view url) {
  if (url.empty()) return "no link to open";
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
      return "refused to open a link with blanks or control characters";
  if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://") && !startsWithNoCase(url, "market:"))
    return "refused to open \"" + std::string(url) + "\": only http, https and market: links are opened";
  return {};
}

bool LinkOpener::open(std::string_view url) {
  if (std::string why = refusal(url); !why.empty()) {
    log_.error("links: " + why);
    return false;
  }
  // Recorded before the system is asked, so a link it fails to open is still listed.
  opened_.emplace_back(url);
  if (!system_) {
    log_.info("links: would open " + std::string(url));
    return true;
  }
  log_.info("links: opening " + std::string(url));
  if (SDL_OpenURL(opened_.back().c_str()) != 0) {
    log_.error("links: the system could not open " + std::string(url) + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace bay
