// The command line: what it accepts and refuses, and what the real program does with it.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

// --- Parsing ------------------------------------------------------------------------------------

TEST(CommandLineParse, AcceptsEveryOptionAndFillsTheDefaults) {
  // Holds what an empty command line gives. It stays untouched for the rest of the test, so the
  // dpi default can be checked against it further down.
  CommandLine none;
  std::string error;
  ASSERT_TRUE(parseCommandLine({}, none, error)) << error;
  EXPECT_FALSE(none.help || none.version || none.headless);
  EXPECT_EQ(none.scene, "start");
  EXPECT_EQ(none.seed, 1u);
  // A width of 0 means that no size was asked for; a real one starts at 16.
  EXPECT_EQ(none.width, 0);
  // The frame count is optional, so a run without --frames differs from one that was given a
  // number.
  EXPECT_FALSE(none.frames);
  EXPECT_TRUE(none.script.empty() && none.dataDir.empty() && none.contentDir.empty() && none.channel.empty());

  // Every value here differs from its default, so an option that was read but not stored would
  // show.
  CommandLine all;
  ASSERT_TRUE(
      parseCommandLine({"--headless", "--frames", "120", "--size", "800x600", "--data-dir", "saves", "--content",
                        "assets", "--scene", "garage", "--seed", "42", "--channel", "channel.json"},
                       all, error))
      << error;
  EXPECT_TRUE(all.headless);
  EXPECT_EQ(all.frames, 120u);
  EXPECT_EQ(all.width, 800);
  EXPECT_EQ(all.height, 600);
  EXPECT_EQ(all.dataDir, "saves");
  EXPECT_EQ(all.contentDir, "assets");
  EXPECT_EQ(all.scene, "garage");
  EXPECT_EQ(all.seed, 42u);
  EXPECT_EQ(all.channel, "channel.json");
  EXPECT_FALSE(all.locale) << "without --locale the system's languages count";

  // A tag as given, and an empty one: a system that names no language.
  for (const char* tag : {"zh-TW", "fr", ""}) {
    // A fresh result for each tag, so that a value left over from the tag before can't pass for
    // this one.
    CommandLine speaking;
    ASSERT_TRUE(parseCommandLine({"--locale", tag}, speaking, error)) << error;
    // Compared as an optional because "" is a value of its own: it must come back as set but
    // empty, not as the unset state that leaves the choice to the system.
    EXPECT_EQ(speaking.locale, std::optional<std::string>(tag));
  }

  // --frames is accepted without --headless here because --script implies it; the same option
  // alone is refused in the next test.
  CommandLine script;
  ASSERT_TRUE(parseCommandLine({"--frames", "5", "--script", "park.scn"}, script, error)) << error;
  EXPECT_EQ(script.script, "park.scn");
  EXPECT_TRUE(script.headless) << "a scenario always runs headless";

  for (const char* flag : {"--help", "-h"}) {
    CommandLine help;
    ASSERT_TRUE(parseCommandLine({flag}, help, error)) << flag;
    EXPECT_TRUE(help.help) << flag;
  }
  CommandLine version;
  ASSERT_TRUE(parseCommandLine({"--version"}, version, error));
  EXPECT_TRUE(version.version);
  // 16 and 16384 are the smallest and largest sides accepted; the next test refuses 15 and 16385,
  // one step outside each end.
  CommandLine edges;
  ASSERT_TRUE(parseCommandLine({"--size", "16x16384"}, edges, error)) << error;
  EXPECT_EQ(edges.height, 16384);
  // Four different numbers in the order left, top, right, bottom, so two swapped sides would be
  // noticed. A side of 0 is valid.
  CommandLine phone;
  ASSERT_TRUE(parseCommandLine({"--safe-area", "80,0,96,24", "--dpi", "400"}, phone, error)) << error;
  EXPECT_EQ(phone.safeLeft, 80);
  EXPECT_EQ(phone.safeTop, 0);
  EXPECT_EQ(phone.safeRight, 96);
  EXPECT_EQ(phone.safeBottom, 24);
  EXPECT_EQ(phone.dpi, 400.0f);
  EXPECT_EQ(none.dpi, 0.0f) << "without --dpi the display's own";
  // An address with a numeric host and a port passes the check and is kept exactly as given.
  CommandLine moreGames;
  ASSERT_TRUE(parseCommandLine({"--more-games-url", "http://127.0.0.1:8080/games.xml"}, moreGames, error)) << error;
  EXPECT_EQ(moreGames.moreGamesUrl, "http://127.0.0.1:8080/games.xml");

  // Every mode's level to bench, --bench-park as the Park one.
  struct Bench {
    std::vector<std::string> args;
    const char* mode;
    int level;
  };
  const Bench benches[] = {
      {{"--bench-park", "7"}, "park", 7},
      {{"--bench-level", "park", "40"}, "park", 40},
      {{"--bench-level", "career", "1"}, "career", 1},
      {{"--bench-level", "checkpoint", "12"}, "checkpoint", 12},
      {{"--bench-level", "free", "1"}, "free", 1},
      {{"--bench-level", "drift", "1"}, "drift", 1},
      {{"--bench-level", "stunt", "1"}, "stunt", 1},
  };
  // --bench is added last, after the option that depends on it. The rule that a level goes only
  // with --bench must therefore be judged once all arguments are read, not while the level is
  // being read.
  for (const Bench& b : benches) {
    CommandLine bench;
    // The table is const, so the arguments are copied before --bench is added.
    std::vector<std::string> args = b.args;
    args.push_back("--bench");
    ASSERT_TRUE(parseCommandLine(args, bench, error)) << b.args[0] << " " << b.args[1] << ": " << error;
    EXPECT_EQ(bench.benchMode, b.mode) << b.args[1];
    EXPECT_EQ(bench.benchLevel, b.level) << b.args[1];
  }
}

// Each case is one faulty command line with the whole message it must give. The message quotes the
// offending value, so someone who typed several options can tell which was wrong.
TEST(CommandLineParse, RefusesWrongArgumentsNamingThem) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Some neighbours differ on purpose. An empty --script counts as missing, while --locale takes
  // an empty tag. A value such as -1 is read and refused as a number, whereas --headless in a
  // value's place is reported as an option. --bench-level checkpoint takes the following --bench
  // for its level and says so. The address with bytes outside ASCII is split into two literals
  // because a hex escape runs on through every hex digit, and the b after it would be swallowed.
  const Case cases[] = {
      {{"--fly"}, "unknown argument \"--fly\""},
      {{"headless"}, "unknown argument \"headless\""},
      {{"--script"}, "--script needs a value"},
      {{"--script", ""}, "--script needs a value"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--content"}, "--content needs a value"},
      {{"--scene"}, "--scene needs a value"},
      {{"--seed"}, "--seed needs a value"},
      {{"--more-games-url"}, "--more-games-url needs a value"},
      {{"--channel"}, "--channel needs a value"},
      {{"--locale"}, "--locale needs a language tag, e.g. zh-CN, or \"\" for none"},
      {{"--size", "800"}, "--size expects WIDTHxHEIGHT, e.g. 1280x720, got \"800\""},
      {{"--size", "x600"}, "--size expects WIDTHxHEIGHT, e.g. 1280x720, got \"x600\""},
      {{"--size", "800x-600"}, "--size expects WIDTHxHEIGHT, e.g. 1280x720, got \"800x-600\""},
      {{"--size", "15x600"}, "--size expects WIDTHxHEIGHT, e.g. 1280x720, got \"15x600\""},
      {{"--size", "800x16385"}, "--size expects WIDTHxHEIGHT, e.g. 1280x720, got \"800x16385\""},
      {{"--headless", "--frames", "ten"}, "--frames expects a whole number, got \"ten\""},
      {{"--headless", "--frames", "-1"}, "--frames expects a whole number, got \"-1\""},
      {{"--seed", "1.5"}, "--seed expects a whole number, got \"1.5\""},
      {{"--frames", "60"}, "--frames needs --headless or --screenshot"},
      {{"--render-scale", "2"}, "--render-scale expects a number from 0.25 to 1, got \"2\""},
      // An option left without its value does not swallow the next one.
      {{"--locale", "--headless"}, "--locale needs a language tag, not the option \"--headless\""},
      {{"--data-dir", "--headless"}, "--data-dir needs a value, not the option \"--headless\""},
      {{"--channel", "--script", "s.scn"}, "--channel needs a value, not the option \"--script\""},
      // Every address option is read as downloads and links read addresses.
      {{"--more-games-url", "ftp://x"},
       "--more-games-url expects an http:// or https:// address, got \"ftp://x\": it is not an http:// or https:// "
       "address"},
      {{"--more-games-url", "file:///etc/passwd"},
       "--more-games-url expects an http:// or https:// address, got \"file:///etc/passwd\": it is not an http:// "
       "or https:// address"},
      {{"--promo-url", "http://a b"},
       "--promo-url expects an http:// or https:// address, got \"http://a b\": it holds a blank or a control "
       "character"},
      {{"--more-games-url",
        "https://a\xc2\xa0"
        "b/"},
       "--more-games-url expects an http:// or https:// address, got \"https://a\xc2\xa0"
       "b/\": it holds a character "
       "outside ASCII"},
      {{"--more-games-url", "http:///games.xml"},
       "--more-games-url expects an http:// or https:// address, got \"http:///games.xml\": it names no host"},
      {{"--safe-area", "80,80,80"},
       "--safe-area expects LEFT,TOP,RIGHT,BOTTOM in whole pixels, e.g. 80,0,80,0, got \"80,80,80\""},
      {{"--safe-area", "80,80,80,80,1"},
       "--safe-area expects LEFT,TOP,RIGHT,BOTTOM in whole pixels, e.g. 80,0,80,0, got \"80,80,80,80,1\""},
      {{"--safe-area", "-1,0,0,0"},
       "--safe-area expects LEFT,TOP,RIGHT,BOTTOM in whole pixels, e.g. 80,0,80,0, got \"-1,0,0,0\""},
      {{"--dpi", "10"}, "--dpi expects pixels per inch from 50 to 2000, got \"10\""},
      {{"--dpi", "400dpi"}, "--dpi expects pixels per inch from 50 to 2000, got \"400dpi\""},
      {{"--bench-level"},
       "--bench-level needs a mode and a level: park N, career N, checkpoint N, free 1, drift 1 or stunt 1"},
      {{"--bench-level", "race", "1", "--bench"},
       "--bench-level knows park, career, checkpoint, free, drift and stunt, got \"race\""},
      {{"--bench-level", "career", "41", "--bench"},
       "--bench-level career expects a level number from 1 to 40, got \"41\""},
      {{"--bench-level", "checkpoint", "--bench"},
       "--bench-level checkpoint expects a level number from 1 to 40, got \"--bench\""},
      {{"--bench-level", "drift", "2", "--bench"}, "--bench-level drift has the one level 1, got \"2\""},
      {{"--bench", "--bench-level", "free"}, "--bench-level free has the one level 1, got nothing"},
      {{"--bench-level", "career", "3"}, "--bench-level goes only with --bench"},
      {{"--bench", "--bench-park", "2", "--bench-level", "stunt", "1"},
       "--bench-park and --bench-level don't go together (--bench-level park N is --bench-park N)"},
      {{"--screenshot", "a.png", "--script", "s.scn"},
       "--screenshot and --script don't go together (a scenario takes its screenshots with the screenshot command)"},
  };
  // The result and the error text are new for each case, so a message can't be left over from the
  // one before.
  for (const Case& c : cases) {
    CommandLine cl;
    std::string error;
    std::string joined;
    // Names the case in a failure: the table has no titles, so the arguments themselves serve.
    for (auto& a : c.args) joined += a + " ";
    // A failed check doesn't stop the loop, so one run shows all the cases that went wrong.
    EXPECT_FALSE(parseCommandLine(c.args, cl, error)) << joined;
    EXPECT_EQ(error, c.error) << joined;
  }
}

TEST(CommandLineParse, UsageListsEveryOption) {
  std::string usage = usageText();
  // Each entry includes the placeholder for its value, so renaming FILE or DIR in the usage text
  // fails the test just as dropping the option does.
  for (const char* option : {"--help",
                             "--version",
                             "--headless",
                             "--script FILE",
                             "--data-dir DIR",
                             "--size WxH",
                             "--frames N",
                             "--scene NAME",
                             "--content DIR",
                             "--seed N",
                             "--screenshot FILE",
                             "--render-scale S",
                             "--channel FILE",
                             "--more-games-url URL",
                             "--verbose",
                             "--trace-poses",
                             "--safe-area L,T,R,B",
                             "--dpi N",
                             "--bench-park N",
                             "--bench-level MODE N"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// --- The program --------------------------------------------------------------------------------

std::string readFile(const std::string& path) {
  // Opened as binary so the bytes arrive unchanged. A file that can't be opened gives "", and the
  // searches in it then fail.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the built program as a separate process. GoogleTest makes a new fixture for each test, so
// tests share no folders, while several runs inside one test share them all; that is how a later
// run can find what an earlier one saved.
class Program : public ::testing::Test {
protected:
  // The program opens the scene called start unless told otherwise, so this empty one is the least
  // content a run needs. The folder member already exists when this body runs.
  Program() { content.write("scenes/start.json", R"({"objects": []})"); }

  ProgramRun bayline(std::vector<std::string> args) {
    // The program's own path goes first, so callers list only the options.
    args.insert(args.begin(), BAYLINE_BINARY);
    return runProgram(std::move(args));
  }
  // Runs the scenario `text`, saved as NAME, over the test's content and data folders.
  ProgramRun scenario(const std::string& name, const std::string& text) {
    // The file name matters: errors in a scenario are reported with this full path and the line
    // number, and the tests look for both.
    scratch.write(name, text);
    return bayline({"--content", content.path(), "--data-dir", data.path(), "--script", scratch.file(name)});
  }

  TempDir content, data, scratch;
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A headless run listens to SDL's app events, yet kill (and Ctrl-C, which a background job here
// cannot be sent) still ends it: no loop there would read the quit event SDL's own signal
// handlers would make of it.
TEST_F(Program, AHeadlessRunEndsWhenKilled) {
  // Starts the program in the background, waits a second, sends SIGTERM, then looks up to ten
  // times, 0.2 seconds apart, whether the process is gone. kill -0 sends no signal and only asks
  // if the process exists. The huge frame count keeps the run from ending by itself, and the last
  // kill -9 leaves no process behind when the test fails. It goes through a shell because the
  // program must still be running while it is signalled.
  const std::string run = std::string(BAYLINE_BINARY) + " --headless --frames 100000000 --content " + content.path() +
                          " --data-dir " + data.path() +
                          " & p=$!; sleep 1; kill -TERM $p; "
                          "for i in 1 2 3 4 5 6 7 8 9 10; do kill -0 $p 2>/dev/null || exit 0; sleep 0.2; done; "
                          "kill -9 $p; exit 1";
  EXPECT_EQ(runShell(run), 0) << "still running two seconds after SIGTERM";
}

TEST_F(Program, HelpAndVersionPrintAndExitZero) {
  ProgramRun help = bayline({"--help"});
  EXPECT_EQ(help.code, 0);
  // The text comes from the same function the program is expected to print from, so rewording the
  // usage needs no change here.
  EXPECT_EQ(help.out, usageText());
  EXPECT_EQ(help.err, "");

  ProgramRun version = bayline({"--version"});
  EXPECT_EQ(version.code, 0);
  // regex_match must cover the whole output, so anything besides one line with a three-part
  // version fails. The numbers are left open so that a new version doesn't break the test.
  EXPECT_TRUE(std::regex_match(version.out, std::regex("bayline [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.out;
}

TEST_F(Program, WrongArgumentExitsTwoWithTheErrorAndTheUsage) {
  // The valid --headless after the unknown argument must not rescue the command line.
  ProgramRun o = bayline({"--fly", "--headless"});
  EXPECT_EQ(o.code, 2);
  // The error and the usage both go to standard error; standard output stays empty for whoever
  // reads the program's results.
  EXPECT_EQ(o.err, "bayline: unknown argument \"--fly\"\n" + usageText());
  EXPECT_EQ(o.out, "");

  ProgramRun size = bayline({"--size", "big"});
  EXPECT_EQ(size.code, 2);
  // rfind with position 0 can match only at the very start, so this tests that the output begins
  // with the message.
  EXPECT_EQ(size.err.rfind("bayline: --size expects WIDTHxHEIGHT", 0), 0u) << size.err;
}

// Three outcomes are kept apart: 0 when the scenario passes, 1 when an expectation fails, 2 when
// the scenario can't be read or understood.
TEST_F(Program, ScenarioResultIsTheExitCode) {
  // Goes through many commands in one run, so a command the parser no longer knows would turn the
  // 0 into another code. The first expectation needs no load command before it.
  ProgramRun pass = scenario("pass.scn", R"(# the first scene loads before line 1
expect scene start
frames 3
dt 0.05
seconds 1
key down Space
touch 0 began 10 10
tilt 0 -1 0
random 4
store set-int runs 1
expect store runs 1
print store runs
)");
  EXPECT_EQ(pass.code, 0) << pass.err;
  // Only the print command writes to standard output; the expectations that hold leave nothing
  // there.
  EXPECT_EQ(pass.out, "runs = 1\n");

  ProgramRun fail = scenario("fail.scn", "frames 1\n\nexpect scene garage\nframes 1\n");
  EXPECT_EQ(fail.code, 1);
  EXPECT_TRUE(contains(fail.err, scratch.file("fail.scn") + ":3: expect scene garage: scene is \"start\"\n"))
      << fail.err;

  ProgramRun bad = scenario("bad.scn", "frames 1\nframes many\n");
  EXPECT_EQ(bad.code, 2);
  EXPECT_TRUE(contains(bad.err, scratch.file("bad.scn") + ":2: expected a number as argument 1: frames many\n"))
      << bad.err;

  // Built by hand because the scenario helper would create the file that has to be absent.
  ProgramRun missing =
      bayline({"--content", content.path(), "--data-dir", data.path(), "--script", scratch.file("nowhere.scn")});
  EXPECT_EQ(missing.code, 2);
  EXPECT_TRUE(contains(missing.err, "can't read scenario \"" + scratch.file("nowhere.scn") + "\"")) << missing.err;

  // A folder opens like a file and reads as nothing: it is refused the same way.
  ProgramRun folder = bayline({"--content", content.path(), "--data-dir", data.path(), "--script", data.path()});
  // The data folder exists, so this covers a path that is there but is no scenario; it must not
  // pass as an empty one with code 0.
  EXPECT_EQ(folder.code, 2);
  EXPECT_TRUE(contains(folder.err, "can't read scenario \"" + data.path() + "\"")) << folder.err;
}

TEST_F(Program, MissingFirstSceneExitsOneNamingIt) {
  // The content folder holds only the start scene, so garage can't load. One headless frame keeps
  // the run short if it should start after all.
  ProgramRun o = bayline(
      {"--content", content.path(), "--data-dir", data.path(), "--headless", "--frames", "1", "--scene", "garage"});
  // The code is 1 and not 2, because the command line itself is correct.
  EXPECT_EQ(o.code, 1);
  EXPECT_TRUE(contains(o.err, "the first scene \"garage\" did not load")) << o.err;
}

TEST_F(Program, LogAndSettingsLiveInTheDataFolder) {
  // The second line fails on purpose, as no scene called lot is loaded: the log then has an error
  // to look for. The value is stored before that, so the check further down also shows that a run
  // ending with code 1 keeps its settings.
  ASSERT_EQ(scenario("save.scn", "store set-string plate B12\nexpect scene lot\n").code, 1);
  const std::string log = readFile(data.file("bayline.log"));
  // The log carries the scenario's path and line, as standard error does.
  EXPECT_TRUE(contains(log, "error: " + scratch.file("save.scn") + ":2: expect scene lot")) << log;
  EXPECT_TRUE(std::filesystem::exists(data.file("settings.db")));

  // A later run sees what the earlier one saved.
  ProgramRun again = scenario("load.scn", "expect store plate B12\n");
  // This is a new process on the same data folder, so the value can only have come from disk.
  EXPECT_EQ(again.code, 0) << again.err;
}

}  // namespace
}  // namespace bay::test
