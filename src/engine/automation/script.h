// Scenario scripts: the parsed form of the automation language (docs/automation.md).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace bay {

struct ScriptLine {
  int number = 0;                  // 1-based line in the file
  std::string text;                // the line as written, for messages
  std::vector<std::string> words;  // command and arguments, quotes removed
};

// A line that does not parse; the message starts with "FILE:LINE: ".
struct ScriptSyntaxError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Splits a scenario into lines of words: blanks separate words, "a quoted string" may hold
// blanks and \" , and # starts a comment outside quotes. Empty lines are left out.
std::vector<ScriptLine> tokenizeScript(const std::string& source, const std::string& fileName);

}  // namespace bay
