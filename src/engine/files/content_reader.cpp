#include "engine/files/content_reader.h"

#include <SDL.h>
#include <sys/stat.h>

namespace bay {

namespace {
// A folder on disk opens as a stream on some systems and reads as nothing: it is no content file.
// A path that is not on disk at all may still be an asset, which only SDL can tell.
bool isFolderOnDisk(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}
}  // namespace

bool ContentReader::exists(const std::string& path) const {
  SDL_RWops* rw = open(path);
  if (rw) SDL_RWclose(rw);
  return rw != nullptr;
}

SDL_RWops* ContentReader::open(const std::string& path) const {
  if (path.empty() || isFolderOnDisk(path)) return nullptr;
  return SDL_RWFromFile(path.c_str(), "rb");
}

std::optional<std::string> ContentReader::read(const std::string& path, std::string& error) const {
  SDL_RWops* rw = open(path);
  if (!rw) {
    error = "can't read " + path;
    return std::nullopt;
  }
  std::string text;
  const Sint64 size = SDL_RWsize(rw);
  if (size > 0) text.reserve(std::size_t(size));
  char buffer[64 * 1024];
  for (std::size_t n; (n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0;) text.append(buffer, n);
  SDL_RWclose(rw);
  if (size > 0 && text.size() != std::size_t(size)) {
    error = "can't read " + path + ": " + std::to_string(text.size()) + " of " + std::to_string(size) + " bytes";
    return std::nullopt;
  }
  return text;
}

}  // namespace bay
