// The game's folders include each other one way only: a folder that includes another is never
// included back, so each can be read (and built into a test) without the ones above it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "support/source_tree.h"

namespace bay::test {
namespace {

namespace fs = std::filesystem;

// folder -> the other folders under src/game its files include.
std::map<std::string, std::set<std::string>> folderIncludes(const fs::path& game) {
  std::set<std::string> folders;
  for (const fs::directory_entry& e : fs::directory_iterator(game))
    if (e.is_directory()) folders.insert(e.path().filename().string());
  std::map<std::string, std::set<std::string>> out;
  const std::regex include(R"re(^\s*#\s*include\s*"(?:game/)?([A-Za-z0-9_]+)/)re");
  for (const std::string& from : folders)
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(game / from)) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path());
      std::smatch m;
      for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, include) && m[1] != from && folders.count(m[1])) out[from].insert(m[1]);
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
