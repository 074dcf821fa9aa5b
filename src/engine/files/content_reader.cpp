#include "engine/files/content_reader.h"

#include <SDL.h>
#include <sys/stat.h>

#include "engine/files/regular_file.h"

namespace bay {

namespace {
// Only a regular file on disk is content: a folder reads as nothing, a FIFO would block the read
// and a device never ends. A path that is not on disk at all may still be an asset, which only
// SDL can tell.
bool isSpecialOnDisk(const std::string& path) {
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
  if (path.empty() || isSpecialOnDisk(path)) return nullptr;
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
  if (size > Sint64(kContentFileLimit)) {
    SDL_RWclose(rw);
    error = "can't read " + path + ": it is " + std::to_string(size) + " bytes, over the limit of " +
            std::to_string(kContentFileLimit) + " bytes";
    return std::nullopt;
  }
  if (size > 0) text.reserve(std::size_t(size));
  char buffer[64 * 1024];
  // A stream that can't tell its size is still read no further than the limit.
  for (std::size_t n; text.size() <= kContentFileLimit && (n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0;)
    text.append(buffer, n);
  SDL_RWclose(rw);
  if (text.size() > kContentFileLimit) {
    error = "can't read " + path + ": it is over the limit of " + std::to_string(kContentFileLimit) + " bytes";
    return std::nullopt;
  }
  if (size > 0 && text.size() != std::size_t(size)) {
    error = "can't read " + path + ": " + std::to_string(text.size()) + " of " + std::to_string(size) + " bytes";
    return std::nullopt;
  }
  return text;
}

}  // namespace bay
