// The one way the engine reads the game's shipped content (scenes, templates, the font): through
// SDL's file streams, so the same code reads a folder on the desktop and the APK's assets on
// Android, where a relative root ("content") names the assets' folder. The root is whatever the
// program was given; nothing here looks for it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct SDL_RWops;

namespace bay {

class ContentReader {
public:
  explicit ContentReader(std::string root) : root_(std::move(root)) {}

  const std::string& root() const { return root_; }
  // The path of `name` ("scenes/menu.json") under the root, as reads and messages use it.
  std::string pathOf(std::string_view name) const { return root_ + "/" + std::string(name); }

  // Whether `path` is a file that opens for reading (a folder is not).
  bool exists(const std::string& path) const;
  // The whole file; nullopt, with `error` naming the path and why, when it can't be read.
  std::optional<std::string> read(const std::string& path, std::string& error) const;
  // A stream for readers that pull as they go (the font renderer keeps only the tables it uses);
  // null when the file can't be opened. The caller closes it (or hands it to one that does).
  SDL_RWops* open(const std::string& path) const;

private:
  std::string root_;
};

}  // namespace bay
