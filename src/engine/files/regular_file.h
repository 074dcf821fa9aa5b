// Reading a whole file that the game did not write in this run (content, the data folder, a
// file named on the command line) without trusting it: only a regular file is read, so a link
// to /dev/zero, a FIFO or a folder is refused instead of growing the game or hanging it, and
// never more than the caller's limit for that kind of file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace bay {

struct FileRead {
  std::optional<std::string> bytes;  // the whole file; nothing when it was refused
  std::string error;                 // why not, without the path: "is not a regular file", ...
  bool missing = false;              // refused because nothing has that name
  bool link = false;                 // refused because a link has that name (AtLink::Refuse)
};

// Limits for the kinds of file the game reads whole.
inline constexpr std::size_t kContentFileLimit = std::size_t(16) << 20;  // a scene or template

// Whether a link in the file's place is followed: yes for a path the player chose (the content
// folder, the command line), no for a file in the data folder.
enum class AtLink { Follow, Refuse };

FileRead readRegularFile(const std::string& path, std::size_t maxBytes, AtLink links = AtLink::Follow);
// `name` inside an open folder, never through a link: a link there is refused as one.
FileRead readRegularFileAt(int folderFd, const std::string& name, std::size_t maxBytes);

}  // namespace bay
