// The Career levels: the checker finds the shipped templates sound (that they are what the
// generator makes is tools/make_content.py --check), and each tool names a stale file, a broken
// level or a zone moved off the route.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/content_tools.h"
#include "support/run_program.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

std::string tool(const char* name) { return contentTool(std::string("career_levels.") + name); }

class CareerLevels : public ::testing::Test {
protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so a machine without Python reports skips
    // rather than failures.
    if (runShell("command -v python3") != 0) GTEST_SKIP() << "python3 is not installed";
  }
};

TEST_F(CareerLevels, ShippedLevelsAreSound) {
  std::string said;
  EXPECT_EQ(runShell(tool("check_levels"), &said), 0) << said;
  // Exit code 0 alone would also fit a run that checked nothing, so one level's line must appear
  // too.
  EXPECT_NE(said.find("level 40 (map_0): sound"), std::string::npos) << said;
}

// Works on levels generated into a temporary folder, in three stages: a stale file, a zone out of
// place, and level lists that the generator must refuse. The exit codes differ: 1 when a check
// finds something wrong, 2 when the input can't be used.
TEST_F(CareerLevels, StaleFilesBadLevelsAndMisplacedZonesAreNamed) {
  TempDir out;
  const std::string junction = (sourceRoot() / "tests/data/career_city/junction_levels.json").string();
  const std::string make =
      tool("make_levels") + " --levels " + shellQuoted(junction) + " --out " + shellQuoted(out.path());
  std::string said;
  ASSERT_EQ(runShell(make, &said), 0) << said;
  // A fresh set must pass its own check, so the failure below can only come from the edit.
  ASSERT_EQ(runShell(make + " --check", &said), 0) << said;
  // One trailing space leaves the JSON's meaning unchanged, so this shows that the check compares
  // the text itself. The stream is a temporary, closed at the end of the statement, so the space
  // is on disk before the tool runs.
  std::ofstream(out.file("level_01.json"), std::ios::app) << " ";
  EXPECT_EQ(runShell(make + " --check", &said), 1);
  EXPECT_NE(said.find("out of date: " + out.file("level_01.json")), std::string::npos) << said;

  // The red-light zone moved 10 m on: no longer at the route's stop line.
  ASSERT_EQ(runShell(make, &said), 0) << said;
  const std::string check =
      tool("check_levels") + " --levels " + shellQuoted(junction) + " --dir " + shellQuoted(out.path());
  // The regenerated set passes before anything is moved, which ties the later failure to the zone
  // alone.
  ASSERT_EQ(runShell(check, &said), 0) << said;
  // The script rewrites the level in place, adding 10 to the third number of the position, its Z.
  // The change is to the generated file, not to the levels it came from, so only a check of the
  // route can notice it.
  out.write("move.py", R"(import json, sys
d = json.load(open(sys.argv[1]))
for o in d['object']['children']:
    if o['name'] == 'RedLight_1':
        o['position'][2] += 10
json.dump(d, open(sys.argv[1], 'w'))
)");
  // Must succeed: had the script failed, the level would be unmoved and the next check would test
  // nothing.
  ASSERT_EQ(runShell("python3 " + shellQuoted(out.file("move.py")) + " " + shellQuoted(out.file("level_01.json"))), 0);
  EXPECT_EQ(runShell(check, &said), 1);
  EXPECT_NE(said.find("level 1: RedLight_1: not 1 to 4 m past a signalled stop line of the route"), std::string::npos)
      << said;

  // A level entry and the message it must bring out.
  struct Case {
    const char* levels;
    const char* error;
  };
  // Each entry stands alone in its list, so its place is 0: that is why the one with index 1 is
  // told that it should be 0. The others keep index 0 and fail on the lane, the bay, the distance
  // or the pick.
  const Case cases[] = {
      {R"({"index": 0, "start": {"lane": 999}, "bay": 7})", "level 0: start.lane 999 is no road lane of the map"},
      {R"({"index": 0, "start": {"lane": 3}, "bay": 99})", "level 0: bay 99 is not in the map's Bays"},
      {R"({"index": 0, "start": {"lane": 3, "s": 30}, "bay": 3})",
       "level 0: the bay is less than 25 m ahead of the start"},
      {R"({"index": 1, "start": {"lane": 3}, "bay": 7})", "level 1: index should be 0"},
      {R"({"index": 0, "pick": {"lights": [9, 9]}})", "level 0: no route in the map fits pick"},
  };
  for (const Case& c : cases) {
    // The same file is overwritten for each case, with the entry set between a fixed head and the
    // closing brackets.
    out.write("bad.json", std::string(R"({"maps": {"0": "tests/data/career_city/junction.json",
      "1": "tests/data/career_city/junction.json"}, "partial": true, "levels": [)") +
                              c.levels + "]}");
    // EXPECT rather than ASSERT, so one case that fails doesn't hide the rest; the entry is
    // printed to tell which it was.
    EXPECT_EQ(runShell(tool("make_levels") + " --levels " + shellQuoted(out.file("bad.json")) + " --out " +
                           shellQuoted(out.path()),
                       &said),
              2)
        << c.levels;
    EXPECT_NE(said.find(c.error), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace bay::test
