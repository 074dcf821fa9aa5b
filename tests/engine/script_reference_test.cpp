// The scenario commands' table: its entries are well formed, the reference is rendered from it,
// and the command tables of docs/automation.md are the ones it renders.
#include "engine/automation/script_reference.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/source_tree.h"

namespace bay::test {
namespace {

// Checks the scenario command table from three sides: its entries, the lookup of a split line
// among them, and the text and Markdown rendered from them. The tests read the table through
// scriptCommands() and scriptFamilies() and change nothing in it, so their order does not matter.
// Rendered text is cut into lines first, so that a comparison is by whole line and a failure can
// name the one that differs. The last test holds docs/automation.md to the same rendering, so a
// change to a rendered table needs the document regenerated too.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Splits a table name at its bars: "tap|press|release" gives tap, press and release. When no bar
// is left, npos - start is still larger than what remains, so substr takes the rest, and a name
// without bars comes back as one element.
std::vector<std::string> nameAlternatives(std::string_view name) {
  std::vector<std::string> names;
  std::string s(name);
  for (std::size_t start = 0;;) {
    std::size_t bar = s.find('|', start);
    names.push_back(s.substr(start, bar - start));
    if (bar == std::string::npos) return names;
    start = bar + 1;
  }
}

TEST(ScriptCommandTable, EveryEntryIsNamedOnceAndItsUsageStartsWithItsName) {
  std::set<std::string> seen;
  for (const ScriptCommand& c : scriptCommands()) {
    SCOPED_TRACE(std::string(c.name));
    // The alternatives go into the set one by one, so a name that stands alone in one entry and
    // inside a bar list in another counts as a duplicate.
    for (const std::string& n : nameAlternatives(c.name)) EXPECT_TRUE(seen.insert(n).second) << "named twice: " << n;
    EXPECT_NE(c.compile, nullptr);
    EXPECT_FALSE(c.description.empty());
    EXPECT_EQ(c.description.find('\n'), std::string_view::npos) << "one line";
    // Each form starts with the name, so a refusal quoting it shows the command as typed.
    for (const std::string& form : usageForms(c.usage))
      EXPECT_TRUE(form.starts_with(std::string(c.name) + " ") || form == c.name) << form;
  }
}

TEST(ScriptCommandTable, EveryFamilyHasCommandsAndEveryCommandAFamily) {
  std::size_t listed = 0;
  for (const ScriptFamilyInfo& f : scriptFamilies()) {
    std::size_t rows = linesOf(scriptCommandTable(f.family)).size() - 2;  // minus the headings
    EXPECT_GT(rows, 0u) << f.title;
    listed += rows;
  }
  // A command whose family is not listed would be in no table and leave this sum short. Counting
  // rendered lines as commands works only while each command fills exactly one row.
  EXPECT_EQ(listed, scriptCommands().size());
}

TEST(ScriptCommandTable, LookupFindsTwoWordNamesBeforeOneWordNames) {
  struct Case {
    std::vector<std::string> words;
    const char* name;  // nullptr: none
  };
  const Case cases[] = {
      {{"frames", "3"}, "frames"},
      {{"expect", "near", "Car", "0", "0", "0", "1"}, "expect near"},
      {{"press", "Canvas/Gas"}, "tap|press|release"},
      {{"release", "Canvas/Gas"}, "tap|press|release"},
      {{"store", "set-int", "coins", "3"}, "store"},
      {{"expect", "store", "coins", "3"}, "expect store"},
      {{"print", "requests"}, "print requests"},
      {{"expect"}, nullptr},
      {{"expect", "colour"}, nullptr},
      {{"tap|press|release", "Car"}, nullptr},  // the alternatives, not their spelling
      {{"fly"}, nullptr},
  };
  for (const Case& c : cases) {
    // Lookup gets words that are already split, so the tokenizer has no part in the result.
    ScriptLine line{1, "", c.words};
    const ScriptCommand* found = findScriptCommand(line);
    SCOPED_TRACE(c.words[0]);
    EXPECT_EQ(found ? std::string(found->name) : "none", c.name ? c.name : "none");
  }
}

TEST(ScriptReference, TextListsEveryFormUnderItsFamilyInOrder) {
  std::vector<std::string> lines = linesOf(scriptReferenceText());
  std::size_t at = 0;
  // Moves forward to the wanted line. The position is shared by the calls and does not go back, so
  // a line found only earlier is reported as missing. After one miss it stays at the end and later
  // calls fail too: the first message is the one to read.
  auto next = [&](const std::string& wanted) {
    while (at < lines.size() && lines[at] != wanted) ++at;
    EXPECT_LT(at, lines.size()) << "missing or out of order: \"" << wanted << "\"";
  };
  for (const ScriptFamilyInfo& f : scriptFamilies()) {
    next(std::string(f.title));
    for (const ScriptCommand& c : scriptCommands())
      if (c.family == f.family)
        for (const std::string& form : usageForms(c.usage)) next("  " + form);
  }
  for (const std::string& l : lines) EXPECT_LE(l.size(), 110u) << l;
}

TEST(ScriptReference, MarkdownKeepsBarsInsideCellsAndFormsApart) {
  std::string table = scriptCommandTable(ScriptFamily::Expectations);
  EXPECT_NE(table.find("| command | holds when |\n| --- | --- |\n"), std::string::npos) << table;
  // A bare bar would end the Markdown cell even inside backticks, so yes|no must come out with a
  // backslash before the bar.
  EXPECT_NE(table.find("| `expect active OBJECT yes\\|no` | "), std::string::npos) << table;
  std::string settings = scriptCommandTable(ScriptFamily::Settings);
  EXPECT_NE(settings.find("| `expect store KEY VALUE` / `expect store KEY absent` | "), std::string::npos) << settings;
}

// The doc's tables are the rendered ones; the message says where they part and how to mend it.
TEST(ScriptReference, DocTablesAreCurrent) {
  const auto docPath = sourceRoot() / "docs" / "automation.md";
  std::ifstream in(docPath);
  ASSERT_TRUE(in) << docPath;
  std::stringstream ss;
  ss << in.rdbuf();
  std::vector<std::string> doc = linesOf(ss.str());
  const std::string fix = "regenerate them: cmake --build build && tools/update_automation_doc.py build/bayline";
  for (const ScriptFamilyInfo& f : scriptFamilies()) {
    SCOPED_TRACE(std::string(f.title));
    std::size_t begin = 0;
    while (begin < doc.size() && doc[begin] != tableBeginMarker(f.id)) ++begin;
    // The comparison below counts from the marker, so without one there is nothing to compare.
    ASSERT_LT(begin, doc.size()) << "docs/automation.md has no line " << tableBeginMarker(f.id) << "; add it and "
                                 << fix;
    std::vector<std::string> wanted = linesOf(scriptCommandTable(f.family));
    // The end marker is compared like a row, so surplus rows left in the document show up as a
    // mismatch here.
    wanted.push_back(tableEndMarker(f.id));
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      std::size_t line = begin + 1 + i;
      const std::string found = line < doc.size() ? doc[line] : "(the end of the file)";
      ASSERT_EQ(found, wanted[i]) << "docs/automation.md:" << line + 1 << ": the command tables are not the program's; "
                                  << fix;
    }
  }
}

}  // namespace
}  // namespace bay::test
