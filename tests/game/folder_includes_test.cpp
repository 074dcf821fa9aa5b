// The game's folders include each other one way only: a folder that includes another is never
// included back, so each can be read (and built into a test) without the ones above it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "support/source_tree.h"

namespace bay::test {
namespace {

namespace fs = std::filesystem;

// "menu" of #include "menu/menu.h" (or "game/menu/menu.h"); empty for any other line.
std::string includedFolder(const std::string& line) {
  const std::string directive = "#include \"";
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line.compare(at, directive.size(), directive) != 0) return {};
  std::string path = line.substr(at + directive.size());
  if (path.rfind("game/", 0) == 0) path.erase(0, 5);
  std::size_t slash = path.find('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// folder -> the other folders under src/game its files include.
std::map<std::string, std::set<std::string>> folderIncludes(const fs::path& game) {
  std::set<std::string> folders;
  for (const fs::directory_entry& e : fs::directory_iterator(game))
    if (e.is_directory()) folders.insert(e.path().filename().string());
  std::map<std::string, std::set<std::string>> out;
  for (const std::string& from : folders)
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(game / from)) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path());
      for (std::string line; std::getline(in, line);) {
        std::string to = includedFolder(line);
        if (to != from && folders.count(to)) out[from].insert(to);
      }
    }
  return out;
}

TEST(FolderIncludes, NoTwoGameFoldersIncludeEachOther) {
  const auto includes = folderIncludes(sourceRoot() / "src" / "game");
  ASSERT_TRUE(includes.count("menu") && includes.at("menu").count("state")) << "the scan finds the includes it looks for";
  for (const auto& [from, tos] : includes)
    for (const std::string& to : tos) {
      if (from < to && includes.count(to)) {
        EXPECT_EQ(includes.at(to).count(from), 0u) << from << " and " << to << " include each other";
      }
    }
}

}  // namespace
}  // namespace bay::test
