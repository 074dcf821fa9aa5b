// The generated content is in step with its generators: the Park templates with levels.json, the
// level lists with their layout, the Drift and Stunt maps with their pieces. `--check` is what
// keeps them so, so it must see a stale file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/run_program.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

namespace fs = std::filesystem;

// Quoted so that spaces in a path don't split it into several shell words; the path must hold no
// single quote itself.
std::string shellWord(const fs::path& p) { return "'" + p.string() + "'"; }

class ContentGenerators : public ::testing::Test {
protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so a machine without Python reports a skip
    // and not a failure.
    if (runShell("command -v python3") != 0) GTEST_SKIP() << "python3 is not installed";
  }
  // `args` goes to the shell as it is, so callers quote any path in it with shellWord().
  std::string python(const fs::path& script, const std::string& args) {
    return "python3 " + shellWord(sourceRoot() / script) + " " + args;
  }
};

TEST_F(ContentGenerators, ShippedFilesAreWhatTheGeneratorsMake) {
  std::string said;
  EXPECT_EQ(runShell(python("tools/park_levels/make_templates.py", "--check"), &said), 0) << said;
  EXPECT_EQ(runShell(python("tools/level_lists/make_level_lists.py", "--check"), &said), 0) << said;
  EXPECT_EQ(runShell(python("tools/drift_stunt_maps/make_maps.py", "--check"), &said), 0) << said;
}

TEST_F(ContentGenerators, CheckNamesAStaleFileAndBadLevelDataIsRefused) {
  TempDir out;
  // Writes into the temporary directory, so the test can spoil a file without touching the source
  // tree.
  const std::string templates = python("tools/park_levels/make_templates.py", "--out " + shellWord(out.path()));
  ASSERT_EQ(runShell(templates), 0);
  ASSERT_TRUE(fs::exists(out.file("level_40.json")));
  std::string said;
  // A fresh set must pass first, so that the failure below can come only from the added space.
  ASSERT_EQ(runShell(templates + " --check", &said), 0) << said;
  // The space leaves the JSON's meaning alone, so the check has to notice a change of text. The
  // temporary stream closes at the semicolon, before the next command reads the file.
  std::ofstream(out.file("level_12.json"), std::ios::app) << " ";
  EXPECT_EQ(runShell(templates + " --check", &said), 1);
  EXPECT_NE(said.find("out of date: " + out.file("level_12.json")), std::string::npos) << said;
  EXPECT_EQ(said.find("level_11.json"), std::string::npos) << said;

  out.write("broken.json",
            R"({"levels": [{"index": 0, "carPos": [0, 0, 0], "rot": 0, "bay": {"centre": [0, 5], "size": [3, 6]},
                                           "obstacles": [{"kind": "wall", "pos": [2, 0]}]}]})");
  // Exit code 2 stands for input that can't be used, apart from 1 for stale files.
  EXPECT_EQ(runShell(templates + " --levels " + shellWord(out.file("broken.json")), &said), 2);
  EXPECT_NE(said.find("level 0: a wall needs a size"), std::string::npos) << said;
  EXPECT_EQ(runShell(templates + " --levels " + shellWord(out.file("none.json")), &said), 2);
  EXPECT_NE(said.find("can't read " + out.file("none.json")), std::string::npos) << said;
}

}  // namespace
}  // namespace bay::test
