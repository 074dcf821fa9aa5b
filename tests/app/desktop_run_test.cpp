// The program as a desktop player starts it: with no display a window run ends at once saying
// what to do (unless a video driver is asked for by name), and the terminal shows warnings and
// errors while the log file has every line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/run_program.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
bool contains(const std::string& text, const std::string& needle) { return text.find(needle) != std::string::npos; }

class DesktopRun : public ::testing::Test {
protected:
  // The game over the shipped content and a fresh data folder, with `env` before it.
  int bayline(const std::string& env, const std::string& args, std::string& said) {
    std::filesystem::remove_all(data.path() + "/run");
    std::filesystem::create_directories(data.path() + "/run");
    return runShell(env + " " + BAYLINE_BINARY + " --content " + shippedContent().string() + " --data-dir " +
                        data.file("run") + " " + args,
                    &said);
  }
  std::string log() const { return readFile(data.file("run/bayline.log")); }
  TempDir data;
};

constexpr const char* kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

TEST_F(DesktopRun, WithNoDisplayAWindowRunEndsAtOnceSayingWhatToDo) {
  for (const char* args : {"", "--size 640x360", "--frames 3 --screenshot shot.png"}) {
    std::string said;
    EXPECT_EQ(bayline(kNoDisplay, args, said), 1) << args;
    EXPECT_TRUE(contains(said, "bayline: no display (SDL found only its \"offscreen\" video driver")) << said;
    EXPECT_TRUE(contains(said, "run with --headless instead")) << said;
    // It stops before the game loads anything.
    EXPECT_FALSE(std::filesystem::exists(data.file("run/bayline.log"))) << args;
  }
  // Headless runs need no display, and a driver named in SDL_VIDEODRIVER is used as asked.
  std::string said;
  EXPECT_EQ(bayline(kNoDisplay, "--headless --frames 3", said), 0) << said;
  EXPECT_EQ(bayline(std::string(kNoDisplay) + " SDL_VIDEODRIVER=offscreen",
                    "--frames 2 --screenshot " + data.file("shot.png"), said),
            0)
      << said;
  EXPECT_TRUE(contains(log(), "window open")) << log();
  EXPECT_TRUE(std::filesystem::exists(data.file("shot.png")));
}

TEST_F(DesktopRun, TheTerminalShowsWarningsAndErrorsAndTheLogFileEveryLine) {
  struct Case {
    const char* what;
    std::string env;
    std::string args;
    const char* infoLine;  // logged in every run of the case
  };
  std::vector<Case> cases = {{"headless", kNoDisplay, "--headless --frames 3", "publisher request: onReady"}};
  if (runShell("command -v xvfb-run") == 0)
    cases.push_back({"a window", "xvfb-run -a -s '-screen 0 1024x768x24'",
                     "--frames 3 --screenshot " + data.file("shot.png"), "window open"});
  for (const Case& c : cases) {
    std::string said;
    ASSERT_EQ(bayline(c.env, c.args, said), 0) << c.what << ": " << said;
    EXPECT_FALSE(contains(said, c.infoLine)) << c.what << ": " << said;
    // The sound library's start-up chatter (ALSA's, OpenAL Soft's) is in the log, not on screen.
    for (const char* noise : {"ALSA lib", "AL lib"}) EXPECT_FALSE(contains(said, noise)) << c.what << ": " << said;
    EXPECT_TRUE(contains(log(), c.infoLine)) << c.what << ": " << log();

    ASSERT_EQ(bayline(c.env, c.args + " --verbose", said), 0) << c.what << ": " << said;
    EXPECT_TRUE(contains(said, c.infoLine)) << c.what << " with --verbose: " << said;
  }
}

TEST_F(DesktopRun, TheWindowShowsTheGameIconAndNamesItsClassAsTheDesktopFileDoes) {
  if (runShell("command -v xvfb-run && command -v xprop") != 0) GTEST_SKIP() << "needs xvfb-run and xprop";
  std::filesystem::create_directories(data.file("run"));
  // The window stays up while xprop looks (until it sees an icon, or for 30 s), then the run is ended.
  const std::string look = std::string(BAYLINE_BINARY) + " --content " + shippedContent().string() + " --data-dir " +
                           data.file("run") + " --frames 100000 --screenshot " + data.file("never.png") +
                           " & for i in $(seq 60); do xprop -name Bayline _NET_WM_ICON WM_CLASS >" +
                           data.file("props") + " 2>/dev/null && grep -q Icon " + data.file("props") +
                           " && break; sleep 0.5; done; kill $!; wait";
  runShell("xvfb-run -a -s '-screen 0 1024x768x24' sh -c '" + look + "'");
  const std::string props = readFile(data.file("props"));
  EXPECT_TRUE(contains(props, "Icon (64 x 64)")) << props;
  EXPECT_TRUE(contains(props, "WM_CLASS(STRING) = \"bayline\"")) << "StartupWMClass=bayline: " << props;
}

}  // namespace
}  // namespace bay::test
