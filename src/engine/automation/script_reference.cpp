/*
 * Renders the script command table two ways: as wrapped plain text and as Markdown tables. Both
 * walk kFamilies in its order and, for each family, pick that family's rows from scriptCommands(),
 * so commands keep their table order within a section. A usage is first split by usageForms, then
 * written one form a line in the text or joined in one cell in Markdown. The Markdown tables stand
 * between begin and end markers made from the family's id.
 */
#include "engine/automation/script_reference.h"

#include <sstream>

namespace bay {

namespace {

// The order here is the order of the sections in both outputs. A command whose family has no row
// here appears in neither.
constexpr ScriptFamilyInfo kFamilies[] = {
    {ScriptFamily::Time, "time", "Time", "meaning"},
    {ScriptFamily::Scenes, "scenes", "Scenes", "meaning"},
    {ScriptFamily::Input, "input", "Input", "meaning"},
    {ScriptFamily::State, "state", "The game's state", "meaning"},
    {ScriptFamily::Settings, "settings", "Settings", "meaning"},
    {ScriptFamily::Expectations, "expectations", "Expectations", "holds when"},
    {ScriptFamily::Output, "output", "Output", "prints"},
    {ScriptFamily::Publisher, "publisher", "Publisher stand-in", "meaning"},
    {ScriptFamily::App, "app", "The app on a phone", "meaning"},
};

// A table cell: a bar would end it.
std::string cell(std::string_view text) {
  std::string s;
  for (char c : text) {
    if (c == '|') s += '\\';
    s += c;
  }
  return s;
}

// Words wrapped to `width` columns, each line after `indent`.
void wrap(std::ostream& out, std::string_view text, std::size_t indent, std::size_t width) {
  std::istringstream words{std::string(text)};
  std::string word, line;
  while (words >> word) {
    // The 1 is the blank before the word. A word wider than the line is not cut: it gets a line of
    // its own and runs past `width`.
    if (!line.empty() && indent + line.size() + 1 + word.size() > width) {
      out << std::string(indent, ' ') << line << "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) out << std::string(indent, ' ') << line << "\n";
}

}  // namespace

std::span<const ScriptFamilyInfo> scriptFamilies() { return kFamilies; }

std::vector<std::string> usageForms(std::string_view usage) {
  std::vector<std::string> forms;
  // The blanks belong to the separator, so a bar without them, as in "yes|no", stays inside one
  // form.
  constexpr std::string_view kBar = " | ";
  for (std::size_t start = 0;;) {
    std::size_t bar = usage.find(kBar, start);
    // For the last form `bar` is npos, and npos - start is still longer than what is left, so
    // substr stops at the end. An empty usage gives one empty form.
    forms.emplace_back(usage.substr(start, bar - start));
    if (bar == std::string_view::npos) return forms;
    start = bar + kBar.size();
  }
}

std::string scriptReferenceText() {
  std::ostringstream out;
  out << "Scenario commands (bayline --script FILE), one a line; docs/automation.md tells the whole language.\n";
  for (const ScriptFamilyInfo& f : kFamilies) {
    out << "\n" << f.title << "\n";
    for (const ScriptCommand& c : scriptCommands()) {
      if (c.family != f.family) continue;
      for (const std::string& form : usageForms(c.usage)) out << "  " << form << "\n";
      wrap(out, c.description, 6, 100);
    }
  }
  return out.str();
}

std::string scriptCommandTable(ScriptFamily family) {
  const ScriptFamilyInfo* info = nullptr;
  for (const ScriptFamilyInfo& f : kFamilies)
    if (f.family == family) info = &f;
  std::string s = "| command | " + std::string(info ? info->column : "meaning") + " |\n| --- | --- |\n";
  for (const ScriptCommand& c : scriptCommands()) {
    if (c.family != family) continue;
    std::string forms;
    // Two forms become one cell: `key down KEY` / `key up KEY`, each in its own backticks.
    for (const std::string& form : usageForms(c.usage)) forms += (forms.empty() ? "`" : " / `") + cell(form) + "`";
    s += "| " + forms + " | " + cell(c.description) + " |\n";
  }
  return s;
}

std::string tableBeginMarker(std::string_view id) { return "<!-- commands " + std::string(id) + ": begin -->"; }
std::string tableEndMarker(std::string_view id) { return "<!-- commands " + std::string(id) + ": end -->"; }

std::string scriptReferenceMarkdown() {
  std::string s;
  for (const ScriptFamilyInfo& f : kFamilies) {
    if (!s.empty()) s += "\n";
    s += tableBeginMarker(f.id) + "\n" + scriptCommandTable(f.family) + tableEndMarker(f.id) + "\n";
  }
  return s;
}

}  // namespace bay
