/*
 * Turns one tokenized line into a runnable step. The tables of the command families are joined on
 * first use; compileScriptLine finds the entry for the line's leading words and passes them,
 * wrapped in ScriptArgs, to its compile function. The checks in ScriptArgs throw ScriptSyntaxError
 * with file and line. When no entry fits, kGroups supplies the sub-commands to suggest.
 */
#include "engine/automation/script_command.h"

#include <cmath>
#include <vector>

#include "platform/field_codec.h"

namespace bay {

ScriptSyntaxError ScriptArgs::bad(const std::string& why) const {
  return ScriptSyntaxError(file_ + ":" + std::to_string(line_.number) + ": " + why + ": " + line_.text);
}

// count() leaves out word 0 but not a sub-command, so "expect text OBJECT TEXT" has 3 arguments.
void ScriptArgs::need(std::size_t lo, std::size_t hi) const {
  if (count() < lo || count() > hi) throw badUsage();
}

// Checks the index itself, so a missing word is refused like one that is no number; operator[] has
// no such check.
double ScriptArgs::number(std::size_t i) const {
  double d = 0;
  // Every number of a scenario ends up in a float: one beyond its range would be infinity.
  if (i >= line_.words.size() || !detail::parseNumber(line_.words[i], d) || !detail::fits<float>(d))
    throw bad("expected a number as argument " + std::to_string(i));
  return d;
}

int ScriptArgs::wholeNumber(std::size_t i, const std::string& why) const {
  double d = number(i);
  // The range is tested on the double, because converting one beyond int's range is undefined. 2.5
  // is refused since its floor is 2; 3.0 passes.
  if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) throw bad(why);
  return int(d);
}

// fieldRef knows neither file nor line, so its exception is turned into a syntax error that names
// both.
ScriptFieldRef ScriptArgs::field(const ScriptContext& ctx, const std::string& word, bool componentOnly) const {
  try {
    return ctx.fieldRef(word, componentOnly);
  } catch (const std::invalid_argument& e) {
    throw bad(e.what());
  }
}

std::span<const ScriptCommand> scriptCommands() {
  // Built once, on the first call, and not changed afterwards, so pointers to its entries stay
  // valid.
  static const std::vector<ScriptCommand> all = [] {
    std::vector<ScriptCommand> v;
    for (auto part : {timeCommands(), inputCommands(), stateCommands(), storeCommands(), expectCommands(),
                      printCommands(), appCommands()})
      v.insert(v.end(), part.begin(), part.end());
    return v;
  }();
  return all;
}

namespace {

// Words that only lead sub-commands ("expect near", "print text"): a line with just the word,
// or with a sub-command the table lacks, is refused with the sub-commands it could be.
struct CommandGroup {
  std::string_view word;
  std::string_view noun;      // "unknown expectation \"colour\""
  std::string_view synopsis;  // for the bare word; empty: the usages of its sub-commands
};
constexpr CommandGroup kGroups[] = {
    {"expect", "expectation", "expect WHAT ..."},
    {"print", "print", ""},
    {"ads", "ads command", ""},
    {"wait", "wait command", ""},
    {"app", "app event", ""},
};

// The sub-commands of `word`, in the table's order.
std::vector<const ScriptCommand*> ledBy(std::string_view word) {
  std::vector<const ScriptCommand*> led;
  for (const ScriptCommand& c : scriptCommands())
    if (c.name.size() > word.size() && c.name.starts_with(word) && c.name[word.size()] == ' ') led.push_back(&c);
  return led;
}

std::string subCommands(std::string_view word) {
  std::vector<std::string_view> subs;
  for (const ScriptCommand* c : ledBy(word)) subs.push_back(c->name.substr(word.size() + 1));
  std::string s;
  // The last separator is " or ": a, b and c give "a, b or c", and a single one gets none.
  for (std::size_t i = 0; i < subs.size(); ++i)
    s += std::string(i == 0 ? "" : i + 1 == subs.size() ? " or " : ", ") + std::string(subs[i]);
  return s;
}

std::string usagesOf(std::string_view word) {
  std::string s;
  for (const ScriptCommand* c : ledBy(word)) s += (s.empty() ? "" : " | ") + std::string(c->usage);
  return s;
}

// A name may list alternatives that share one entry: "tap|press|release".
bool names(std::string_view alternatives, std::string_view name) {
  // Compares whole alternatives. Looking for "press" in "tap|press|release", start 0 and bar 3
  // give "tap", then start 4 and bar 9 give the match. Without a further bar, substr stops at the
  // end of the text.
  for (std::size_t start = 0;;) {
    std::size_t bar = alternatives.find('|', start);
    if (alternatives.substr(start, bar - start) == name) return true;
    if (bar == std::string_view::npos) return false;
    start = bar + 1;
  }
}

const ScriptCommand* byName(std::string_view name) {
  for (const ScriptCommand& c : scriptCommands())
    if (names(c.name, name)) return &c;
  return nullptr;
}

}  // namespace

// The two-word name is tried first, so a sub-command wins over an entry named by the first word
// alone. The line needs at least one word, which tokenizeScript ensures by dropping empty lines.
const ScriptCommand* findScriptCommand(const ScriptLine& line) {
  const auto& w = line.words;
  if (w.size() >= 2)
    if (const ScriptCommand* c = byName(w[0] + " " + w[1])) return c;
  return byName(w[0]);
}

ScriptStep compileScriptLine(ScriptContext& ctx, const ScriptLine& line, const std::string& file) {
  // The ScriptArgs is a temporary that only refers to the line, so a compile function must copy
  // what its step needs.
  if (const ScriptCommand* c = findScriptCommand(line)) return c->compile(ctx, ScriptArgs(line, file, c->usage));
  ScriptArgs args(line, file, "");
  const std::string& word = line.words[0];
  for (const CommandGroup& g : kGroups) {
    if (word != g.word) continue;
    if (args.count() == 0) {
      std::string synopsis = g.synopsis.empty() ? usagesOf(g.word) : std::string(g.synopsis);
      throw args.bad("expected " + synopsis + (g.synopsis.empty() ? "" : " (" + subCommands(g.word) + ")"));
    }
    throw args.bad("unknown " + std::string(g.noun) + " \"" + line.words[1] + "\" (" + subCommands(g.word) + ")");
  }
  throw args.bad("unknown command \"" + word + "\"");
}

}  // namespace bay
