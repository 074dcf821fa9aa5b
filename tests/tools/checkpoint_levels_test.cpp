// The Checkpoint levels: the checker finds the shipped templates sound (that they are what the
// generator makes is tools/make_content.py --check), and it names a level whose drive, gates,
// pickup or time limit is wrong.
#include <gtest/gtest.h>

#include <string>

#include "support/content_tools.h"
#include "support/run_program.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

std::string tool(const char* name) { return contentTool(std::string("checkpoint_levels.") + name); }

class CheckpointLevels : public ::testing::Test {
protected:
  void SetUp() override {
    if (runShell("command -v python3") != 0) GTEST_SKIP() << "python3 is not installed";
  }
};

TEST_F(CheckpointLevels, ShippedLevelsAreSound) {
  std::string said;
  EXPECT_EQ(runShell(tool("check_levels"), &said), 0) << said;
  EXPECT_NE(said.find("level 40 (map_0): sound"), std::string::npos) << said;
}

TEST_F(CheckpointLevels, ABrokenLevelIsNamedWithItsField) {
  // Each case edits a copy of the shipped levels with a line of Python on `o` (level 31's
  // root object; `kids` its children by name) and names the problem the checker must report.
  struct Case {
    const char* edit;
    const char* problem;
  };
  const Case cases[] = {
      // A lane left out of the drive: it no longer connects.
      {"del o['children'][-1]['children'][3]", "level 31: Route: lane"},
      // The first two gates swapped in place.
      {"kids['Gate_1']['position'], kids['Gate_2']['position'] = kids['Gate_2']['position'], "
       "kids['Gate_1']['position']",
       "level 31: Gate_2: comes before the gate or start ahead of it on the drive"},
      // A gate moved off the road.
      {"kids['Gate_4']['position'][0] += 4", "level 31: Gate_4: at ("},
      // A gate at the very start of a road lane, in the mouth of the junction behind it.
      {"from content_gen.checkpoint_levels import make_levels as m\n"
       "c = m.citymod.City(m.os.path.join(m.ROOT, m.MAPS[1]))\n"
       "lid = int(o['children'][-1]['children'][-1]['name'][5:])\n"
       "x, z = c.lanes[lid].point_at(1.0)\n"
       "kids['Gate_12']['position'] = [x, 0, z]",
       "inside a junction's reach"},
      // A pickup place off the drive.
      {"kids['PickupPlace_2']['position'][2] += 30", "level 31: PickupPlace_2: at ("},
      // A limit a careful driver can't keep even with the pickup.
      {"o['components'][0]['levelTime'] = 60", "level 31: levelTime: 60 s is too short"},
  };
  const std::string shipped = (sourceRoot() / "content/templates/checkpoint").string();
  for (const Case& c : cases) {
    TempDir dir;
    const std::string levels = dir.file("levels");
    dir.write("edit.py", std::string("import json, sys\n"
                                     "path = sys.argv[1] + '/level_31.json'\n"
                                     "d = json.load(open(path))\no = d['object']\n"
                                     "kids = {k['name']: k for k in o['children']}\n") +
                             c.edit + "\njson.dump(d, open(path, 'w'))\n");
    std::string said;
    ASSERT_EQ(runShell("cp -r " + shellQuoted(shipped) + " " + shellQuoted(levels) + " && " +
                           withContentTools("python3 " + shellQuoted(dir.file("edit.py")) + " " + shellQuoted(levels)),
                       &said),
              0)
        << said;
    EXPECT_EQ(runShell(tool("check_levels") + " --dir " + shellQuoted(levels), &said), 1) << c.edit << "\n" << said;
    EXPECT_NE(said.find(c.problem), std::string::npos) << c.edit << "\n" << said;
    // Every other level is still sound.
    EXPECT_NE(said.find("level 30 (map_0): sound"), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace bay::test
