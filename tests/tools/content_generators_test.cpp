// The generated content is kept in step with its generators by `tools/make_content.py --check`
// (a ctest of its own on the tree). Here: the check sees a stale file and names it alone, and a
// generator refuses bad level data, naming the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/content_tools.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

namespace fs = std::filesystem;

class ContentGenerators : public ::testing::Test {
protected:
  void SetUp() override {
    if (runShell("command -v python3") != 0) GTEST_SKIP() << "python3 is not installed";
  }
};

TEST_F(ContentGenerators, CheckNamesEachStaleFileAndOnlyThose) {
  TempDir out;
  const std::string make = makeContent("--out " + shellQuoted(out.path()));
  std::string said;
  ASSERT_EQ(runShell(make, &said), 0) << said;
  ASSERT_TRUE(fs::exists(out.file("content/templates/city/map_1.json")));
  ASSERT_TRUE(fs::exists(out.file("content/templates/menu/garage/paint.json")));
  ASSERT_TRUE(fs::exists(out.file("docs/levels.md")));
  // Made twice, the same files: the generators make the same text on every run.
  ASSERT_EQ(runShell(make + " --check", &said), 0) << said;

  // A city map that the Career and Checkpoint levels are made from, and a garage panel.
  std::ofstream(out.file("content/templates/city/map_1.json"), std::ios::app) << " ";
  fs::remove(out.file("content/templates/menu/garage/paint.json"));
  EXPECT_EQ(runShell(make + " --check", &said), 1);
  EXPECT_NE(said.find("out of date: " + out.file("content/templates/city/map_1.json")), std::string::npos) << said;
  EXPECT_NE(said.find("out of date: " + out.file("content/templates/menu/garage/paint.json")), std::string::npos)
      << said;
  EXPECT_EQ(said.find("map_0.json"), std::string::npos) << said;
  EXPECT_EQ(said.find("career/"), std::string::npos) << said;
}

TEST_F(ContentGenerators, ParkTemplatesNameAStaleFileAndRefuseBadLevelData) {
  TempDir out;
  const std::string templates = contentTool("park_levels.make_templates", "--out " + shellQuoted(out.path()));
  ASSERT_EQ(runShell(templates), 0);
  ASSERT_TRUE(fs::exists(out.file("level_40.json")));
  std::string said;
  ASSERT_EQ(runShell(templates + " --check", &said), 0) << said;
  std::ofstream(out.file("level_12.json"), std::ios::app) << " ";
  EXPECT_EQ(runShell(templates + " --check", &said), 1);
  EXPECT_NE(said.find("out of date: " + out.file("level_12.json")), std::string::npos) << said;
  EXPECT_EQ(said.find("level_11.json"), std::string::npos) << said;

  out.write("broken.json",
            R"({"levels": [{"index": 0, "carPos": [0, 0, 0], "rot": 0, "bay": {"centre": [0, 5], "size": [3, 6]},
                                           "obstacles": [{"kind": "wall", "pos": [2, 0]}]}]})");
  EXPECT_EQ(runShell(templates + " --levels " + shellQuoted(out.file("broken.json")), &said), 2);
  EXPECT_NE(said.find("level 0: a wall needs a size"), std::string::npos) << said;
  EXPECT_EQ(runShell(templates + " --levels " + shellQuoted(out.file("none.json")), &said), 2);
  EXPECT_NE(said.find("can't read " + out.file("none.json")), std::string::npos) << said;
}

}  // namespace
}  // namespace bay::test
