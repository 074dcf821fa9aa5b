// The data folder on std::filesystem, confined to plain names (see platform/files.h).
#pragma once

#include <string>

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
  std::optional<std::vector<std::uint8_t>> read(std::string_view folder, std::string_view name) const override;
  using Files::write;
  bool write(std::string_view folder, std::string_view name, std::span<const std::uint8_t> bytes) override;
  bool remove(std::string_view folder, std::string_view name) override;

  // "" when `name` is one plain name, otherwise why not.
  static std::string refusal(std::string_view name);

private:
  // The file's path, or "" (logged, naming `action`) if either name is refused.
  std::string pathOf(std::string_view folder, std::string_view name, const char* action) const;
  bool allowed(std::string_view name, std::string_view what, const char* action) const;

  std::string root_;
  Log& log_;
};

}  // namespace bay
