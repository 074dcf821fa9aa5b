/*
 * Checks a link, records it and, if system_ is set, passes it to SDL_OpenURL. A refused link is
 * logged and never recorded.
 */
#include "engine/links/link_opener.h"

#include <SDL.h>

#include "platform/web_address.h"

namespace bay {

std::string LinkOpener::refusal(std::string_view url) {
  if (url.empty()) return "no link to open";
  if (std::string why = linkRefusal(url); !why.empty())
    return "refused to open \"" + std::string(url) + "\": " + why +
           " (only http and https addresses with a host, and market://details?id= links, are opened)";
  return {};
}

bool LinkOpener::open(std::string_view url) {
  if (std::string why = refusal(url); !why.empty()) {
    log_.error("links: " + why);
    return false;
  }
  // Recorded before the attempt, so a link the system fails to open stays in the list. The stored
  // copy also supplies the terminated string SDL needs.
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
