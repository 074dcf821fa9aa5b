// The log's kept lines stay bounded over a long session, and its cursors stay true across drops;
// its file replaces only a regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "support/temp_dir.h"

namespace bay {
namespace {

TEST(LogTest, KeepsTheLatestLinesWithinBoundsOfCountAndBytes) {
  struct Case {
    const char* what;
    std::size_t lineLength;
    int lines;
  };
  // Short lines meet the line bound first, long ones the byte bound.
  const Case cases[] = {{"short lines", 20, 50000}, {"long lines", 4000, 2000}, {"mixed", 700, 20000}};
  for (const Case& c : cases) {
    Log log;
    log.setEchoToStderr(false);
    std::size_t mostLines = 0, mostBytes = 0;
    for (int i = 0; i < c.lines; ++i) {
      std::string text = std::to_string(i) + ":";
      text.resize(c.lineLength, 'x');
      log.write(i % 3 == 0 ? Log::Level::Warning : Log::Level::Info, text);
      mostLines = std::max(mostLines, log.lines().size());
      mostBytes = std::max(mostBytes, log.keptBytes());
    }
    EXPECT_LE(mostLines, 2000u) << c.what;
    EXPECT_LE(mostBytes, 256u * 1024u) << c.what;
    EXPECT_EQ(log.writtenCount(), std::size_t(c.lines)) << c.what << ": every line is counted, kept or not";
    ASSERT_FALSE(log.lines().empty()) << c.what;
    // The kept ones are the newest, in order, their levels with them.
    const std::size_t first = log.writtenCount() - log.lines().size();
    for (std::size_t k = 0; k < log.lines().size(); ++k) {
      const Log::Line& line = log.lines()[k];
      ASSERT_EQ(line.text.substr(0, line.text.find(':')), std::to_string(first + k)) << c.what;
      EXPECT_EQ(line.level, (first + k) % 3 == 0 ? Log::Level::Warning : Log::Level::Info) << c.what;
    }
    std::size_t bytes = 0;
    for (const Log::Line& line : log.lines()) bytes += line.text.size();
    EXPECT_EQ(log.keptBytes(), bytes) << c.what;
  }
}

TEST(LogTest, TextsSinceACursorSurviveDrops) {
  Log log;
  log.setEchoToStderr(false);
  for (int i = 0; i < 1500; ++i) log.info("old " + std::to_string(i));
  const std::size_t cursor = log.writtenCount();
  log.info("after the cursor");
  for (int i = 0; i < 700; ++i) log.info("new " + std::to_string(i));  // the old half goes meanwhile
  const auto since = log.textsSince(cursor);
  ASSERT_EQ(since.size(), 701u);
  EXPECT_EQ(since.front(), "after the cursor");
  EXPECT_EQ(since.back(), "new 699");
  // A cursor older than every kept line reads from the oldest kept one.
  EXPECT_EQ(log.textsSince(0).size(), log.lines().size());
  EXPECT_TRUE(log.textsSince(log.writtenCount()).empty());
}

std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The log file is truncated on open: a link there must not truncate what it points at.
TEST(LogTest, TheLogFileNeverWritesThroughALinkOrIntoASpecialFile) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  const std::string path = dir.file("bayline.log"), target = dir.file("photo.jpg");
  struct Case {
    const char* name;
    std::function<void()> make;
    bool opens;
  };
  const Case cases[] = {
      {"nothing there", [] {}, true},
      {"an old log", [&] { std::ofstream(path) << "old run\n"; }, true},
      {"a link", [&] { fs::create_symlink(target, path); }, false},
      {"a dangling link", [&] { fs::create_symlink(dir.file("none"), path); }, false},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, false},
      {"a folder", [&] { fs::create_directory(path); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(target) << "photo";
    c.make();
    {
      Log log;
      log.setEchoToStderr(false);
      EXPECT_EQ(log.openFile(path), c.opens);
      log.info("new run");
      if (c.opens) {
        EXPECT_EQ(contentsOf(path), "new run\n");
      } else {
        EXPECT_NE(log.lines().front().text.find("left as it is"), std::string::npos);
      }
    }
    EXPECT_EQ(contentsOf(target), "photo");
    EXPECT_FALSE(fs::exists(dir.file("none")));
    fs::remove_all(path);
  }
}

// Android hands every line to the device log: the sink gets each line with its level, in order,
// stderr none of them, and the file and the kept lines are as they were.
TEST(LogTest, ASinkTakesEveryLineInsteadOfStderr) {
  test::TempDir dir;
  Log log;
  ASSERT_TRUE(log.openFile(dir.file("game.log")));
  std::vector<std::pair<Log::Level, std::string>> sunk;
  log.setSink([&sunk](Log::Level level, std::string_view text) { sunk.emplace_back(level, std::string(text)); });
  testing::internal::CaptureStderr();
  log.info("oto 0");
  log.warn("no bay");
  log.error("no font");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  const std::vector<std::pair<Log::Level, std::string>> expected = {
      {Log::Level::Info, "oto 0"}, {Log::Level::Warning, "no bay"}, {Log::Level::Error, "no font"}};
  EXPECT_EQ(sunk, expected);
  EXPECT_EQ(log.lines().size(), 3u);
  std::ifstream in(dir.file("game.log"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "oto 0\nwarning: no bay\nerror: no font\n");

  log.setSink({});
  testing::internal::CaptureStderr();
  log.warn("back on stderr");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: back on stderr\n");
}

TEST(LogTest, EveryLineStaysOneLineAndReadsTheRightWayRound) {
  struct Case {
    std::string text, logged;
  };
  const Case cases[] = {
      {"a\nwarning: forged", "a\\x0awarning: forged"},
      {"problems:\n  one\n  two\n", "problems:\n  one\n  two\\x0a"},
      {"cr\r tab\t del\x7f", "cr\\x0d tab\\x09 del\\x7f"},
      {"next line \xc2\x85 separator \xe2\x80\xa8", "next line \\u0085 separator \\u2028"},
      {"\xe2\x80\xaetxt.exe \xe2\x81\xa6", "\\u202etxt.exe \\u2066"},
      // Ordinary text, including other characters of the same lead bytes, stays as it is.
      {"Park \xe5\x81\x9c\xe8\xbd\xa6 caf\xc3\xa9 \xc2\xa0 \xe2\x80\x94 \xe2\x80",
       "Park \xe5\x81\x9c\xe8\xbd\xa6 caf\xc3\xa9 \xc2\xa0 \xe2\x80\x94 \xe2\x80"},
  };
  const std::string path = ::testing::TempDir() + "log_escape_test.log";
  Log log;
  log.setEchoToStderr(false);
  ASSERT_TRUE(log.openFile(path));
  for (const Case& c : cases) {
    log.info(c.text);
    EXPECT_EQ(log.lines().back().text, c.logged);
  }
  // In the file too, each line written is one line, continuations apart.
  std::ifstream in(path, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string expected;
  for (const Case& c : cases) expected += c.logged + "\n";
  EXPECT_EQ(file, expected);
}

}  // namespace
}  // namespace bay
