/*
 * Turns SDL's locale list into tags in order of preference, "pt-BR" or plain "pt" without a
 * country, and returns an empty list if SDL has none.
 */
#include "engine/input/sdl_locales.h"

#include <SDL.h>

namespace bay {

std::vector<std::string> SdlLocales::preferredLocales() const {
  std::vector<std::string> out;
  SDL_Locale* list = SDL_GetPreferredLocales();  // works before SDL_Init
  if (!list) return out;
  for (const SDL_Locale* l = list; l->language; ++l) {
    std::string tag = l->language;
    if (l->country) tag += std::string("-") + l->country;
    out.push_back(std::move(tag));
  }
  SDL_free(list);
  return out;
}

}  // namespace bay
