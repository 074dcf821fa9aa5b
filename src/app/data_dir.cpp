/*
 * Settles on one directory, the requested one or SDL's per-user folder, and reports failure
 * through `error` plus an empty result.
 */
#include "app/data_dir.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace bay {

std::string resolveDataDir(const std::string& requested, std::string& error) {
  namespace fs = std::filesystem;
  if (requested.empty()) {
    char* pref = SDL_GetPrefPath("Bayline", "bayline");
    if (!pref) {
      error = std::string("no data folder for the game: ") + SDL_GetError();
      return {};
    }
    std::string dir = pref;
    SDL_free(pref);
    // SDL ends the path with a separator: "/a/b/" becomes "/a/b".
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir;
  }
  std::error_code ec;
  fs::create_directories(requested, ec);
  // This check decides, not create_directories, and it overwrites `ec`.
  if (!fs::is_directory(requested, ec)) {
    error = "can't use data folder \"" + requested + "\": " + (ec ? ec.message() : "not a folder");
    return {};
  }
  return requested;
}

}  // namespace bay
