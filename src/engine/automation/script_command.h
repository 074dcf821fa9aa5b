// The scenario commands as a table: each entry names a command, gives its usage and what it
// does, and compiles a line's words into the step that runs it. The parser dispatches through
// the table, refusals quote its usage, and the reference (--help-script, docs/automation.md) is
// rendered from it.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/automation/script.h"
#include "engine/automation/script_context.h"

namespace bay {

// The words of one line as its command sees them. Word 0 is the command; numbers count words
// the same way, so "argument 4" is the fourth word after the command's first.
class ScriptArgs {
public:
  ScriptArgs(const ScriptLine& line, const std::string& file, std::string_view usage)
      : line_(line), file_(file), usage_(usage) {}

  const std::string& operator[](std::size_t i) const { return line_.words[i]; }
  std::size_t count() const { return line_.words.size() - 1; }  // words after the command word

  // A line that does not parse: "FILE:LINE: WHY: THE LINE".
  ScriptSyntaxError bad(const std::string& why) const;
  // Refuses the line, quoting the usage, unless it has lo to hi arguments.
  void need(std::size_t lo, std::size_t hi) const;
  ScriptSyntaxError badUsage() const { return bad("expected " + std::string(usage_)); }
  double number(std::size_t i) const;                            // finite
  int wholeNumber(std::size_t i, const std::string& why) const;  // a 32-bit whole number
  ScriptFieldRef field(const ScriptContext& ctx, const std::string& word, bool componentOnly) const;

private:
  const ScriptLine& line_;
  const std::string& file_;
  std::string_view usage_;
};

// How the reference groups the commands, in its order.
enum class ScriptFamily { Time, Scenes, Input, State, Settings, Expectations, Output, Publisher, App };

struct ScriptCommand {
  using Compile = ScriptStep (*)(ScriptContext& ctx, const ScriptArgs& args);

  std::string_view name;         // the leading word or two: "frames", "expect near"; or "a|b"
  std::string_view usage;        // its syntax; alternatives are separated by " | "
  std::string_view description;  // one line, in the doc's words (may hold `code`)
  ScriptFamily family;
  Compile compile;
};

// The table, one part per file of commands.
std::span<const ScriptCommand> timeCommands();    // Time, Scenes
std::span<const ScriptCommand> inputCommands();   // Input
std::span<const ScriptCommand> stateCommands();   // The game's state
std::span<const ScriptCommand> storeCommands();   // Settings, Publisher stand-in
std::span<const ScriptCommand> expectCommands();  // Expectations
std::span<const ScriptCommand> printCommands();   // Output
std::span<const ScriptCommand> appCommands();     // The app on a phone
std::span<const ScriptCommand> scriptCommands();  // all of them, in that order

// The entry a line's leading words name, or nullptr.
const ScriptCommand* findScriptCommand(const ScriptLine& line);
// Compiles one line through the table; ScriptSyntaxError, quoting the usage, if it does not parse.
ScriptStep compileScriptLine(ScriptContext& ctx, const ScriptLine& line, const std::string& file);

}  // namespace bay
