// The Checkpoint autopilot on a small city: the real program drives a level made by the level
// generator on the fixture city through its gates in turn, with the traffic on, and wins with
// time left on the bar.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/content_tools.h"
#include "support/run_program.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

// A copy of the shipped content whose Checkpoint level 1 is the generator's first level on the
// fixture city, which also stands in for both city maps.
std::string fixtureContent(const TempDir& dir) {
  const std::string root = sourceRoot().string();
  const std::string content = dir.file("content");
  dir.write("make.py", R"(
import sys
from content_gen.checkpoint_levels import make_levels as m
from content_gen.content_json import template_text
root, content = sys.argv[1], sys.argv[2]
city = m.citymod.City(root + '/tests/data/career_city/junction.json')
p = m.plan(city, 0)
open(content + '/templates/checkpoint/level_01.json', 'w').write(template_text(m.template(1, p)))
free = open(content + '/scenes/free.json').read()
free = free.replace('"map_park": "park/map"', '"map_0": "city/map_1", "map_1": "city/map_1", "map_park": "park/map"', 1)
open(content + '/scenes/free.json', 'w').write(free)
print(len(p['gates']), p['limit'])
)");
  const std::string cmd = "cp -r " + shellQuoted(root + "/content") + " " + shellQuoted(content) + " && cp " +
                          shellQuoted(root + "/tests/data/career_city/junction.json") + " " +
                          shellQuoted(content + "/templates/city/map_1.json") + " && " +
                          withContentTools("python3 " + shellQuoted(dir.file("make.py")) + " " + shellQuoted(root) +
                                           " " + shellQuoted(content));
  std::string said;
  if (runShell(cmd, &said) != 0) ADD_FAILURE() << "can't make the fixture content: " << said;
  return content;
}

TEST(CheckpointAutoplay, DrivesThroughEveryGateOfASmallLevelInTime) {
  if (runShell("command -v python3") != 0) GTEST_SKIP() << "python3 is not installed";
  TempDir dir;
  const std::string content = fixtureContent(dir);
  ProgramRun o = runProgram({BAYLINE_BINARY, "--headless", "--autoplay", "checkpoint", "1", "--content", content,
                             "--data-dir", dir.file("data")});
  std::smatch m;
  const std::regex won(R"(checkpoint 1: won, ([0-9.]+) s, ([0-9.]+) m, 3/3 gates, ([0-9.]+) s left
)");
  ASSERT_TRUE(std::regex_match(o.out, m, won)) << "stdout: " << o.out << "\nstderr:\n" << o.err;
  EXPECT_EQ(o.code, 0);
  // The drive is about 377 m of lanes; the autopilot keeps to them.
  EXPECT_NEAR(std::stod(m[2].str()), 377.0, 25.0) << o.out;
  // The limit is 93 s, and the pickup on the way fills the bar again: time is left over.
  EXPECT_GT(std::stod(m[3].str()), 10.0) << o.out;
}

}  // namespace
}  // namespace bay::test
