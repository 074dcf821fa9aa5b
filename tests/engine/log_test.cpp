// The log's kept lines stay bounded over a long session, and its cursors stay true across drops.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/log.h"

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
