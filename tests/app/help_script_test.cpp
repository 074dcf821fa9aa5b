// --help-script: the program prints the scenario commands' reference, and the tool that keeps
// the doc's tables current rewrites them from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/command_line.h"
#include "engine/automation/script_reference.h"
#include "support/run_program.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

// Reads the bytes unchanged, so the comparison of the two documents below is exact to the byte.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HelpScript, ParsesAndIsListedInTheUsage) {
  CommandLine cl;
  std::string error;
  ASSERT_TRUE(parseCommandLine({"--help-script", "--markdown"}, cl, error)) << error;
  EXPECT_TRUE(cl.helpScript);
  EXPECT_TRUE(cl.markdown);
  CommandLine alone;
  // The same flag was accepted above beside --help-script; alone it has no output to shape and is
  // refused.
  EXPECT_FALSE(parseCommandLine({"--markdown"}, alone, error));
  EXPECT_EQ(error, "--markdown goes only with --help-script");
  EXPECT_NE(usageText().find("--help-script"), std::string::npos);
}

TEST(HelpScript, ProgramPrintsTheReferenceAndExitsZero) {
  struct Case {
    std::vector<std::string> args;
    // The full expected stdout, taken from the functions linked into this test, so the reference
    // isn't repeated here and a new command needs no change to these rows.
    std::string out;
  };
  const Case cases[] = {
      {{BAYLINE_BINARY, "--help-script"}, scriptReferenceText()},
      {{BAYLINE_BINARY, "--help-script", "--markdown"}, scriptReferenceMarkdown()},
  };
  for (const Case& c : cases) {
    ProgramRun run = runProgram(c.args);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
  // The parser's refusal reaches the shell as exit code 2, with the message on stderr.
  ProgramRun wrong = runProgram({BAYLINE_BINARY, "--markdown"});
  EXPECT_EQ(wrong.code, 2);
  EXPECT_NE(wrong.err.find("--markdown goes only with --help-script"), std::string::npos) << wrong.err;
}

// The fix the doc test names works: a doc with a stale table and one emptied comes back as the
// doc, the prose around them untouched.
TEST(HelpScript, ToolRewritesTheDocTables) {
  // The document in the source tree is both the starting point and the expected result, so the
  // test also needs its tables to be current.
  const std::string doc = readFile(sourceRoot() / "docs" / "automation.md");
  std::string stale = doc;
  const std::string row = "| `frames N` |";
  // This has to stop the test: replacing at npos would throw std::out_of_range.
  ASSERT_NE(stale.find(row), std::string::npos);
  stale.replace(stale.find(row), row.size(), "| `frames COUNT` |");
  // The newline belongs to the begin marker here, so the cut starts on the line after it and both
  // markers stay in place.
  const std::string begin = tableBeginMarker("publisher") + "\n", end = tableEndMarker("publisher");
  std::size_t from = stale.find(begin) + begin.size();
  // Empties the table between the markers: if the begin marker with its newline ends at 130 and
  // the end marker starts at 500, 370 characters go.
  stale.erase(from, stale.find(end) - from);
  TempDir dir;
  // The tool rewrites this copy, never the document in the source tree.
  dir.write("automation.md", stale);
  std::string output;
  int code = runShell("python3 '" + (sourceRoot() / "tools" / "update_automation_doc.py").string() + "' '" +
                          BAYLINE_BINARY + "' '" + dir.file("automation.md") + "'",
                      &output);
  // Stops here if the tool failed, so its own output is shown instead of two long documents that
  // differ.
  ASSERT_EQ(code, 0) << output;
  EXPECT_EQ(readFile(dir.file("automation.md")), doc);
}

}  // namespace
}  // namespace bay::test
