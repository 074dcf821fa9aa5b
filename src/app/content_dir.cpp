/*
 * Looks near the executable for a "content" folder holding "scenes"; a requested path and the
 * final fallback are returned unchecked.
 */
#include "app/content_dir.h"

#include <filesystem>
#include <system_error>

namespace bay {

std::string resolveContentDir(const std::string& requested, const char* argv0) {
  namespace fs = std::filesystem;
  if (!requested.empty()) return requested;
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  // Without /proc, argv0 is taken relative to the working directory.
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  for (fs::path dir : {exe.parent_path() / "content", exe.parent_path().parent_path() / "content"})
    if (fs::is_directory(dir / "scenes", ec)) return dir.string();
  return "content";
}

}  // namespace bay
