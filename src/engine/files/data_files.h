// The data folder, confined to plain names and never through a link (see platform/files.h):
// every file is opened relative to its sub-folder, which is itself opened without following links.
#pragma once

#include <string>

#include "engine/files/unique_fd.h"
#include "platform/files.h"
#include "platform/log.h"

namespace bay {

class DataFiles final : public Files {
public:
  // `root` is the data folder; it must exist.
  DataFiles(std::string root, Log& log) : root_(std::move(root)), log_(log) {}

  const std::string& dataPath() const override { return root_; }
  std::string folderPath(std::string_view folder) const override;
  bool makeFolder(std::string_view folder) override;
  std::vector<std::string> list(std::string_view folder) const override;
  bool exists(std::string_view folder, std::string_view name) const override;
  using Files::read;
  std::optional<std::vector<std::uint8_t>> read(std::string_view folder, std::string_view name,
                                                std::size_t maxBytes) const override;
  using Files::write;
  bool write(std::string_view folder, std::string_view name, std::span<const std::uint8_t> bytes) override;
  bool remove(std::string_view folder, std::string_view name) override;

  // Deletes the half-written files a killed run left in the sub-folders (logged), so they never
  // pile up. Called once at start, before anything writes.
  void removeLeftovers();

  // "" when `name` is one plain name, otherwise why not.
  static std::string refusal(std::string_view name);

private:
  // The file's path, or "" (logged, naming `action`) if either name is refused.
  std::string pathOf(std::string_view folder, std::string_view name, const char* action) const;
  bool allowed(std::string_view name, std::string_view what, const char* action) const;
  // The sub-folder opened for `action`; not open (a link or another failure logged, a missing
  // folder logged only when `missingIsError`) otherwise.
  UniqueFd openFolder(std::string_view folder, const char* action, bool missingIsError) const;
  void logLink(const std::string& path, const char* action) const;

  std::string root_;
  Log& log_;
};

}  // namespace bay
