// A mode unlocked by a rewarded video stays unlocked in the next run of the game, which knows
// it only from the settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

TEST(RewardedUnlockRestart, TheStuntLockIsGoneInTheNextRun) {
  TempDir data, work;
  auto run = [&](const char* name, const std::string& script) {
    work.write(name, script);
    return runProgram({BAYLINE_BINARY, "--content", shippedContent().string(), "--data-dir", data.path(), "--script",
                       work.file(name)});
  };
  const std::string toModes = "load menu\nframes 2\ntap Canvas/Main/Play\nseconds 1.1\n";
  ProgramRun first = run("first.scn", toModes +
                                          "expect active Canvas/Modes/Stunt/Lock yes\n"
                                          "ads reward yes\ntap Canvas/Modes/Stunt\nframes 1\n"
                                          "expect store izlendimi_stunt 1\n");
  ASSERT_EQ(first.code, 0) << first.err;

  // The menu's first frame (the load takes one) already shows Stunt open; the other two stay locked.
  ProgramRun second = run("second.scn",
                          "load menu\nframes 2\n"
                          "expect static Reward_Free.izlendimi_stunt yes\n"
                          "expect active Canvas/Modes/Stunt/Lock no\n"
                          "expect active Canvas/Modes/Free/Lock yes\n"
                          "expect active Canvas/Modes/Drift/Lock yes\n" +
                              toModes + "tap Canvas/Modes/Stunt\nexpect scene free\nexpect static Menu.Stunt yes\n");
  EXPECT_EQ(second.code, 0) << second.err;
}

}  // namespace
}  // namespace bay::test
