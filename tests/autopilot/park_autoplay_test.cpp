// The autopilot: the real program plays every Park level on the shipped content, through the
// controls' statics only, and wins each; a wrong --autoplay is refused naming what is wrong.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/store/sqlite_store.h"
#include "platform/log.h"
#include "state/persistent_keys.h"
#include "support/run_program.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

// Plays Park levels 1 to 40 as one parameterised test each, then checks how --autoplay arguments
// are parsed. Each level runs the real program headless in its own data folder, matches the single
// result line it prints, and compares the stars in that line with those in the settings database
// the run left behind. The argument tests call the parser directly for a good command line and
// launch the program for the wrong ones, where the exit code and both output streams matter.
class ParkAutoplay : public ::testing::TestWithParam<int> {};

TEST_P(ParkAutoplay, WinsTheLevel) {
  const int level = GetParam();
  TempDir data;
  ProgramRun o = runProgram({BAYLINE_BINARY, "--headless", "--autoplay", "park", std::to_string(level), "--content",
                             shippedContent().string(), "--data-dir", data.path()});
  std::smatch m;
  // The pattern has to match the whole output, so any extra line fails the test, as does a win
  // with no stars. The group captures the star count for the comparison with the store.
  const std::regex won("park " + std::to_string(level) + ": won, [0-9]+\\.[0-9] s left, ([123]) stars?\n");
  ASSERT_TRUE(std::regex_match(o.out, m, won)) << "stdout: " << o.out << "\nstderr:\n" << o.err;
  EXPECT_EQ(o.code, 0);
  // The game itself saved the stars the autopilot reports.
  Log log;
  log.setEchoToStderr(false);
  // Opened only after the program has ended, so this reads what was really written to disk.
  auto store = SqliteStore::open(data.file("settings.db"), log);
  // Saved levels count from 0 while the command line counts from 1: level 40 is stored under index
  // 39. The match refers into o.out, which must stay alive and unchanged until here.
  EXPECT_EQ(store->getInt(keys::parkStarsKey(level - 1)), std::stoi(m[1].str()));
}

std::vector<int> allLevels() {
  std::vector<int> out;
  // The same range the argument checks below hold the program to: 0 and 41 are refused.
  for (int n = 1; n <= 40; ++n) out.push_back(n);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Park, ParkAutoplay, ::testing::ValuesIn(allLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Padding to two digits keeps the names in level order when sorted,
                           // such as Level09 before Level10.
                           return (info.param < 10 ? "Level0" : "Level") + std::to_string(info.param);
                         });

TEST(AutoplayArguments, ALevelIsChosenByItsButtonNumber) {
  CommandLine cl;
  std::string error;
  // The trailing --seed shows that the level takes just one argument and other options may follow
  // it.
  ASSERT_TRUE(parseCommandLine({"--autoplay", "park", "40", "--seed", "3"}, cl, error)) << error;
  EXPECT_EQ(cl.autoplayPark, 40);
  EXPECT_TRUE(cl.headless) << "the autopilot always plays headless";
}

TEST(AutoplayArguments, AWrongOneExitsTwoNamingItWithTheUsage) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // A missing level is reported as "nothing", while a wrong one is quoted as typed. "-3" counts as
  // a bad level, not as another option.
  const Case cases[] = {
      {{"--autoplay"}, "--autoplay needs a mode and a level: --autoplay park N, career N or checkpoint N"},
      {{"--autoplay", "drift", "3"},
       "--autoplay plays only park, career and checkpoint levels: --autoplay park N, got \"drift\""},
      {{"--autoplay", "park"}, "--autoplay park expects a level number from 1 to 40, got nothing"},
      {{"--autoplay", "park", "0"}, "--autoplay park expects a level number from 1 to 40, got \"0\""},
      {{"--autoplay", "park", "41"}, "--autoplay park expects a level number from 1 to 40, got \"41\""},
      {{"--autoplay", "park", "seven"}, "--autoplay park expects a level number from 1 to 40, got \"seven\""},
      {{"--autoplay", "park", "-3"}, "--autoplay park expects a level number from 1 to 40, got \"-3\""},
      {{"--trace-poses"}, "--trace-poses goes only with --autoplay park"},
      {{"--autoplay", "career", "1", "--trace-poses"}, "--trace-poses goes only with --autoplay park"},
      {{"--autoplay", "park", "2", "--script", "a.scn"},
       "--autoplay doesn't go with --script, --screenshot or --frames (it plays until the level ends)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{BAYLINE_BINARY};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ProgramRun o = runProgram(args);
    std::string joined;
    for (auto& a : c.args) joined += a + " ";
    EXPECT_EQ(o.code, 2) << joined;
    // Compared in full, so a second message or a missing usage text fails as well.
    EXPECT_EQ(o.err, "bayline: " + std::string(c.error) + "\n" + usageText()) << joined;
    EXPECT_EQ(o.out, "") << joined;
  }
}

}  // namespace
}  // namespace bay::test
