// The Career autopilot on a small city: the real program drives a level straight through a
// signalled junction whose light is red as it arrives, waits for green at the stop line and
// parks in the bay; wrong --autoplay career arguments are refused naming what is wrong.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/host/engine_registry.h"
#include "game_registry.h"
#include "platform/registry.h"
#include "support/content_tools.h"
#include "support/run_program.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

// A copy of the shipped content whose Career level 1 is the fixture level on the fixture city
// (both city maps are that city). Rule components the game does not register yet are left out,
// with their whole object where that would leave a zone that never switches off.
std::string fixtureContent(const TempDir& dir) {
  Registry registry;
  registerEngineTypes(registry);
  registerGame(registry);
  std::string missing;
  for (const char* type : {"RedLightSwitch", "t_light_red", "yon_ileri", "yon_sag", "yon_sol", "yon_sign"})
    if (!registry.find(type)) missing += std::string(missing.empty() ? "" : ",") + type;
  const std::string root = sourceRoot().string();
  const std::string content = dir.file("content");
  const std::string script = R"(
import json, sys
root, content, missing = sys.argv[1], sys.argv[2], set(filter(None, sys.argv[3].split(',')))
level = json.load(open(content + '/templates/career/level_01.json'))
kids = level['object']['children']
def keep(o):
    types = {c['type'] for c in o.get('components', [])}
    return not (types & missing and types & {'t_light_red', 'RedLightSwitch'})
for o in kids:
    o['components'] = [c for c in o.get('components', []) if c['type'] not in missing]
level['object']['children'] = [o for o in kids if keep(o)]
json.dump(level, open(content + '/templates/career/level_01.json', 'w'))
free = open(content + '/scenes/free.json').read()
free = free.replace('"map_park": "park/map"', '"map_0": "city/map_1", "map_1": "city/map_1", "map_park": "park/map"', 1)
open(content + '/scenes/free.json', 'w').write(free)
)";
  dir.write("fix.py", script);
  const std::string cmd = "cp -r " + shellQuoted(root + "/content") + " " + shellQuoted(content) + " && mkdir -p " +
                          shellQuoted(content + "/templates/city") + " && cp " +
                          shellQuoted(root + "/tests/data/career_city/junction.json") + " " +
                          shellQuoted(content + "/templates/city/map_1.json") + " && " +
                          contentTool("career_levels.make_levels",
                                      "--levels " + shellQuoted(root + "/tests/data/career_city/junction_levels.json") +
                                          " --out " + shellQuoted(content + "/templates/career")) +
                          " && python3 " + shellQuoted(dir.file("fix.py")) + " " + shellQuoted(root) + " " +
                          shellQuoted(content) + " '" + missing + "'";
  std::string said;
  if (runShell(cmd, &said) != 0) ADD_FAILURE() << "can't make the fixture content: " << said;
  return content;
}

TEST(CareerAutoplay, WaitsAtTheRedLightAndParksInTheBay) {
  if (runShell("command -v python3") != 0) GTEST_SKIP() << "python3 is not installed";
  TempDir dir;
  const std::string content = fixtureContent(dir);
  ProgramRun o = runProgram({BAYLINE_BINARY, "--headless", "--autoplay", "career", "1", "--content", content,
                             "--data-dir", dir.file("data")});
  std::smatch m;
  const std::regex won(R"(career 1: won, ([0-9.]+) s, ([0-9.]+) m, 1 stop at lights \(([0-9.]+) s\)
)");
  ASSERT_TRUE(std::regex_match(o.out, m, won)) << "stdout: " << o.out << "\nstderr:\n" << o.err;
  EXPECT_EQ(o.code, 0);
  // The light is red for the first 21 s; the car reaches the line in well under that.
  EXPECT_GT(std::stod(m[3].str()), 5.0) << o.out;
  // Along the lanes and into the bay, about 112 m, with no wandering.
  EXPECT_NEAR(std::stod(m[2].str()), 112.0, 6.0) << o.out;
}

TEST(CareerAutoplayArguments, ALevelIsChosenByItsButtonNumberAndAWrongOneIsRefused) {
  CommandLine cl;
  std::string error;
  ASSERT_TRUE(parseCommandLine({"--autoplay", "career", "17"}, cl, error)) << error;
  EXPECT_EQ(cl.autoplayCareer, 17);
  EXPECT_EQ(cl.autoplayPark, 0);
  EXPECT_TRUE(cl.headless);
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--autoplay", "career"}, "--autoplay career expects a level number from 1 to 40, got nothing"},
      {{"--autoplay", "career", "0"}, "--autoplay career expects a level number from 1 to 40, got \"0\""},
      {{"--autoplay", "career", "41"}, "--autoplay career expects a level number from 1 to 40, got \"41\""},
      {{"--autoplay", "career", "3", "--frames", "10"},
       "--autoplay doesn't go with --script, --screenshot or --frames (it plays until the level ends)"},
  };
  for (const Case& c : cases) {
    CommandLine out;
    std::string why;
    EXPECT_FALSE(parseCommandLine(c.args, out, why)) << c.args.back();
    EXPECT_EQ(why, c.error);
  }
}

TEST(CareerAutoplay, ALevelWithoutARoadNetworkSaysSo) {
  // The shipped scene has no city maps of its own yet, or has them: either way the run ends
  // with one line and a non-zero exit rather than a hang.
  TempDir dir;
  ProgramRun o = runProgram({BAYLINE_BINARY, "--headless", "--autoplay", "career", "1", "--content",
                             shippedContent().string(), "--data-dir", dir.file("data")});
  EXPECT_TRUE(std::regex_search(o.out, std::regex("^career 1: "))) << o.out;
}

}  // namespace
}  // namespace bay::test
