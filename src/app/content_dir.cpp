#include "app/content_dir.h"

#include <filesystem>
#include <system_error>

namespace bay {

std::string resolveContentDir(const std::string& requested, const char* argv0) {
  namespace fs = std::filesystem;
  if (!requested.empty()) return requested;
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  const fs::path bin = exe.parent_path();
  // The build folder (or one level up, inside the source tree), then an installed layout:
  // PREFIX/bin/bayline with PREFIX/share/bayline/content.
  for (fs::path dir : {bin / "content", bin.parent_path() / "content", bin.parent_path() / "share/bayline/content"})
    if (fs::is_directory(dir / "scenes", ec)) return dir.string();
  return "content";
}

}  // namespace bay
