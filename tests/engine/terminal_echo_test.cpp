// What the log echoes to stderr: every line until told a level, then that level and above; the
// log file and the kept lines have every line either way. Libraries' chatter printed straight to
// stderr while a capture is alive lands in the log instead.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/audio/stderr_capture.h"
#include "platform/log.h"
#include "support/temp_dir.h"

namespace bay {
namespace {

TEST(TerminalEcho, StderrShowsTheLevelAskedForAndTheLogKeepsEveryLine) {
  struct Case {
    const char* what;
    bool setLevel;
    Log::Level least;
    const char* echoed;
  };
  const Case cases[] = {
      {"not set", false, Log::Level::Info, "oto 0\nwarning: slow\nerror: broken\n"},
      {"warnings (a player's terminal)", true, Log::Level::Warning, "warning: slow\nerror: broken\n"},
      {"errors", true, Log::Level::Error, "error: broken\n"},
      {"everything (--verbose)", true, Log::Level::Info, "oto 0\nwarning: slow\nerror: broken\n"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    std::ostringstream err;
    std::streambuf* real = std::cerr.rdbuf(err.rdbuf());
    {
      Log log;
      ASSERT_TRUE(log.openFile(dir.file("bayline.log")));
      if (c.setLevel) log.setStderrLevel(c.least);
      log.info("oto 0");
      log.warn("slow");
      log.error("broken");
      EXPECT_EQ(log.lines().size(), 3u) << c.what;
    }
    std::cerr.rdbuf(real);
    EXPECT_EQ(err.str(), c.echoed) << c.what;
    std::ostringstream file;
    file << std::ifstream(dir.file("bayline.log")).rdbuf();
    EXPECT_EQ(file.str(), "oto 0\nwarning: slow\nerror: broken\n") << c.what;
  }
}

TEST(TerminalEcho, WhatALibraryPrintsToStderrDuringACaptureGoesIntoTheLog) {
  test::TempDir dir;
  // The test's own stderr goes to a file meanwhile, to see what would have reached a terminal.
  std::fflush(stderr);
  const int real = dup(STDERR_FILENO);
  std::FILE* terminal = std::fopen(dir.file("terminal").c_str(), "w+");
  ASSERT_TRUE(real >= 0 && terminal);
  dup2(fileno(terminal), STDERR_FILENO);

  Log quiet, verbose;
  quiet.setStderrLevel(Log::Level::Warning);
  {
    StderrCapture capture(quiet, "sound library: ");
    std::fputs("ALSA lib pcm.c: Unknown PCM default\n", stderr);
    const char raw[] = "AL lib: (EE) no device\n\nno newline at the end";
    ASSERT_EQ(write(STDERR_FILENO, raw, sizeof raw - 1), ssize_t(sizeof raw - 1));
  }
  quiet.warn("after the capture");
  {
    StderrCapture capture(verbose, "sound library: ");  // verbose: passes straight through
    std::fputs("ALSA lib shown\n", stderr);
  }

  std::fflush(stderr);
  dup2(real, STDERR_FILENO);
  close(real);
  std::ostringstream shown;
  std::rewind(terminal);
  for (int ch = std::fgetc(terminal); ch != EOF; ch = std::fgetc(terminal)) shown << char(ch);
  std::fclose(terminal);

  EXPECT_EQ(shown.str(), "warning: after the capture\nALSA lib shown\n");
  ASSERT_EQ(quiet.lines().size(), 4u);
  EXPECT_EQ(quiet.lines()[0].text, "sound library: ALSA lib pcm.c: Unknown PCM default");
  EXPECT_EQ(quiet.lines()[1].text, "sound library: AL lib: (EE) no device");
  EXPECT_EQ(quiet.lines()[2].text, "sound library: no newline at the end");
  EXPECT_EQ(quiet.lines()[0].level, Log::Level::Info);
  EXPECT_TRUE(verbose.lines().empty());
}

}  // namespace
}  // namespace bay
