// The application's persistent data folder, for the game's caches. Every operation names a
// sub-folder and (except for the folder operations) a file in it, each one plain name: a name
// that is empty, "." or "..", holds a slash, a backslash, a NUL or another control character,
// or starts with a drive prefix ("C:") is refused with a logged error, so nothing can reach
// outside the data folder. Nor can a link: a symbolic link where a sub-folder or a file should be
// is logged and treated as absent, never followed, written through or deleted through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bay {

class Files {
public:
  virtual ~Files() = default;

  // The data folder itself, as an absolute or working-folder path (for log lines).
  virtual const std::string& dataPath() const = 0;
  // The path of a sub-folder, or "" if its name is refused.
  virtual std::string folderPath(std::string_view folder) const = 0;

  // Creates the sub-folder if it is missing. False (logged) if it can't be made.
  virtual bool makeFolder(std::string_view folder) = 0;
  // The names of the files (not folders) in a sub-folder, sorted; none if it is missing.
  virtual std::vector<std::string> list(std::string_view folder) const = 0;
  // True if the file exists.
  virtual bool exists(std::string_view folder, std::string_view name) const = 0;
  // The file's bytes, or nullopt (logged) if it can't be read, is not a regular file or is
  // larger than `maxBytes`.
  virtual std::optional<std::vector<std::uint8_t>> read(std::string_view folder, std::string_view name,
                                                        std::size_t maxBytes) const = 0;
  // The largest file the game caches: a downloaded picture.
  static constexpr std::size_t kCachedFileLimit = std::size_t(8) << 20;
  std::optional<std::vector<std::uint8_t>> read(std::string_view folder, std::string_view name) const {
    return read(folder, name, kCachedFileLimit);
  }
  // Writes the file whole, replacing it, in a folder that must exist: on any failure (a full disk
  // too) the old file stays as it was. False (logged) on failure.
  virtual bool write(std::string_view folder, std::string_view name, std::span<const std::uint8_t> bytes) = 0;
  bool write(std::string_view folder, std::string_view name, std::string_view text) {
    return write(folder, name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  // Deletes the file. True if it was there and is gone.
  virtual bool remove(std::string_view folder, std::string_view name) = 0;
};

}  // namespace bay
