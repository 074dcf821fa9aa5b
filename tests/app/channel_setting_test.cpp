// Where a desktop run's channel information comes from: --channel, else channel.json in the data
// folder, else the built-in default; a scenario's `ads channel` overrides them all. The menu's
// quit button shows which one the service answered with: the game's own confirmation
// ("ADShowNative 101") when it lets the game show it, else straight to the service's quit
// ("ADShowQuit").
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/services/channel_file.h"
#include "support/run_program.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

// Each test puts channel files into temporary folders, then either plays a scenario through the
// built program or calls the file reader directly. A run is judged by its exit code, by the
// requests it printed and, where a case names one, by a line in the data folder's bayline.log or
// on standard error. These two texts are what the run prints for the two ways quitting can go.
constexpr const char* kOwnConfirmation = "request ADShowNative \"101\"";
constexpr const char* kServicesQuit = "request ADShowQuit \"\"";

// A file that can't be opened reads as an empty string, so a missing log shows up as a failed
// search and not as an exception.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each case sets some of the sources and expects the strongest to decide. Text that is no JSON
// object doesn't stop the run: it goes on with the default, which shows the game's own
// confirmation.
TEST(ChannelSetting, TheFlagThenTheDataFolderThenTheDefaultAndTheScenarioOverAll) {
  struct Case {
    const char* what;
    const char* flagFile;  // nullptr: no --channel
    const char* dataFile;  // nullptr: no channel.json in the data folder
    // Pasted between quotes in the script, so its own quotes must already carry backslashes.
    const char* scenarioChannel;
    const char* expected;
    // Part of a log line; "" skips the check. FLAG and DATA stand for paths that exist only once
    // the folders are made.
    const char* logged;
  };
  const Case cases[] = {
      {"nothing set", nullptr, nullptr, nullptr, kOwnConfirmation, ""},
      {"--channel", R"({"showExit": false, "channelName": "test"})", nullptr, nullptr, kServicesQuit,
       "publisher: channel information from \"FLAG\""},
      {"the data folder", nullptr, R"({"showExit": false})", nullptr, kServicesQuit,
       "publisher: channel information from \"DATA\""},
      {"--channel over the data folder", R"({"showExit": true})", R"({"showExit": false})", nullptr, kOwnConfirmation,
       ""},
      {"a malformed file", R"({"showExit": fal)", nullptr, nullptr, kOwnConfirmation,
       "publisher: channel information \"FLAG\" is not JSON (line 1, column "},
      {"not an object", "[false]", nullptr, nullptr, kOwnConfirmation,
       "publisher: channel information \"FLAG\" is not a JSON object; using the default"},
      {"the scenario over the file", nullptr, R"({"showExit": false})", R"({\"showExit\": true})", kOwnConfirmation,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir data, work;
    std::vector<std::string> args = {BAYLINE_BINARY, "--content", shippedContent().string(), "--data-dir", data.path()};
    const std::string flagPath = work.file("service.json"), dataPath = data.file(kChannelFileName);
    if (c.flagFile) work.write("service.json", c.flagFile);
    if (c.dataFile) data.write(kChannelFileName, c.dataFile);
    // Passed only when its file was written: a path that doesn't exist would end the run with code
    // 2.
    if (c.flagFile) args.insert(args.end(), {"--channel", flagPath});
    std::string script = "load menu\nframes 2\n";
    // Comes after the menu has loaded but before the tap, so it is in force when quit asks for the
    // channel information.
    if (c.scenarioChannel) script += std::string("ads channel \"") + c.scenarioChannel + "\"\n";
    script += "tap Canvas/Main/Quit\nframes 2\nprint requests\n";
    work.write("quit.scn", script);
    args.insert(args.end(), {"--script", work.file("quit.scn")});

    ProgramRun run = runProgram(args);
    EXPECT_EQ(run.code, 0) << run.err;
    // The two requests must be neighbours: a request slipped in between them fails the case.
    EXPECT_NE(run.out.find("request onChannelInfo \"\"\n" + std::string(c.expected)), std::string::npos) << run.out;
    std::string logged = c.logged;
    // Both placeholders are four letters long, hence the 4 in the replacement: "FLAG" becomes the
    // full path of service.json.
    for (auto [name, path] : {std::pair{"FLAG", flagPath}, std::pair{"DATA", dataPath}})
      if (auto at = logged.find(name); at != std::string::npos) logged.replace(at, 4, path);
    if (!logged.empty()) {
      EXPECT_NE(readFile(data.file("bayline.log")).find(logged), std::string::npos) << logged;
    }
  }
}

// The string "false" is not a boolean, yet the object is still returned, with only a warning in
// the log. A missing file returns nothing.
TEST(ChannelSetting, AFileWithoutABooleanShowExitIsUsedWithAWarning) {
  TempDir dir;
  Log log;
  log.setEchoToStderr(false);
  dir.write("c.json", R"({"showExit": "false", "mail": "a@b.c"})");
  auto json = readChannelFile(dir.file("c.json"), log);
  ASSERT_TRUE(json);
  EXPECT_EQ(*json, R"({"showExit":"false","mail":"a@b.c"})") << "one line, in the file's order";
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines()[0].text, "publisher: channel information \"" + dir.file("c.json") +
                                     "\" has no boolean \"showExit\"; the game reads it as false");

  EXPECT_FALSE(readChannelFile(dir.file("none.json"), log));
  EXPECT_EQ(log.lines().back().text, "publisher: channel information \"" + dir.file("none.json") +
                                         "\" does not exist; using the default {\"showExit\": true}");
}

// The run plays the menu's quit and prints the service's requests.
ProgramRun runQuit(const TempDir& data, const TempDir& work, std::vector<std::string> extra) {
  std::vector<std::string> args = {BAYLINE_BINARY, "--content", shippedContent().string(), "--data-dir", data.path()};
  args.insert(args.end(), extra.begin(), extra.end());
  work.write("quit.scn", "load menu\nframes 2\ntap Canvas/Main/Quit\nframes 2\nprint requests\n");
  args.insert(args.end(), {"--script", work.file("quit.scn")});
  return runProgram(args);
}

// nested(2) is [[]]. The text takes 2 x depth bytes, so 20,000 levels stay under the limit of
// 65536 bytes and 80,000 go over it.
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// An unusable path ends the program with code 2 before the scenario starts, unlike a readable file
// with bad JSON, which leaves the exit code at 0.
TEST(ChannelSetting, AChannelFlagNamingNoUsableFileIsAWrongCommandLine) {
  TempDir work;
  // The JSON around the padding is 30 bytes, 28 before and 2 after, so the file has 65536 + 30 =
  // 65566 bytes, the size the message names.
  work.write("big.json", "{\"showExit\": false, \"pad\": \"" + std::string(kChannelInfoLimit, 'x') + "\"}");
  work.write("folder/x", "");
  struct Case {
    std::string path, why;
  };
  const Case cases[] = {
      {work.file("none.json"), "does not exist"},
      {"/dev/null", "is not a regular file"},
      {work.file("folder"), "is not a regular file"},
      {work.file("big.json"), "is 65566 bytes, over the limit of 65536 bytes"},
  };
  for (const Case& c : cases) {
    TempDir data;
    ProgramRun run = runQuit(data, work, {"--channel", c.path});
    EXPECT_EQ(run.code, 2) << c.path;
    EXPECT_NE(run.err.find("bayline: --channel \"" + c.path + "\" " + c.why), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "nothing ran";
  }
}

TEST(ChannelSetting, ADataFolderFileThatIsNoChannelInformationKeepsTheDefault) {
  struct Case {
    const char* what;
    std::string text;  // "": channel.json is a link to /dev/zero
    const char* logged;
  };
  // The cases stop at different checks: 160,000 brackets fail on size, while 40,000 pass that and
  // fail at the 257th opening bracket, one past 256 levels. The link is refused for being a link;
  // reading /dev/zero would never reach an end.
  const Case cases[] = {
      // Read with a parser that recursed, this crashed every start.
      {"an object nested 80,000 deep", "{\"showExit\": false, \"a\": " + nested(80000) + "}",
       "over the limit of 65536 bytes"},
      {"nested 20,000 deep", nested(20000), "is not JSON (line 1, column 257: values nested deeper than 256 levels)"},
      {"an object nested deep", "{\"showExit\": false, \"a\": " + nested(300) + "}", "nested deeper than 256"},
      {"a link to an endless device", "", "is a symbolic link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir data, work;
    if (c.text.empty())
      std::filesystem::create_symlink("/dev/zero", data.file(kChannelFileName));
    else
      data.write(kChannelFileName, c.text);
    ProgramRun run = runQuit(data, work, {});
    EXPECT_EQ(run.code, 0) << run.err;
    // The objects here say showExit false, which would lead to ADShowQuit if they were used, so
    // the game's own confirmation shows that the default took over.
    EXPECT_NE(run.out.find("request onChannelInfo \"\"\n" + std::string(kOwnConfirmation)), std::string::npos)
        << run.out;
    EXPECT_NE(readFile(data.file("bayline.log")).find(c.logged), std::string::npos) << c.logged;
  }
}

}  // namespace
}  // namespace bay::test
