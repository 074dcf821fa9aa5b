// The game's content folder for a benchmark: beside the working folder (scripts/bench runs from
// the top of the tree) or beside the build folder the benchmark was built in.
#pragma once

#include <unistd.h>
#include <filesystem>
#include <string>

namespace bay {

inline std::filesystem::path gameContent() {
  if (std::filesystem::exists("content/templates/cars/hatchback_physics.json")) return "content";
  char exe[4096] = {};
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) return std::filesystem::path(std::string(exe, std::size_t(n))).parent_path().parent_path() / "content";
  return "content";
}

}  // namespace bay
