/*
 * Cuts scenario text into numbered lines of words, one character at a time. Two flags are the
 * state: quoted holds between quotes, and inWord holds once a word has begun, even an empty one. A
 * quote still open at the line's end throws, so no word spans lines.
 */
#include "engine/automation/script.h"

#include <sstream>

namespace bay {

std::vector<ScriptLine> tokenizeScript(const std::string& source, const std::string& fileName) {
  std::vector<ScriptLine> out;
  // An editor's byte-order mark is no part of the first command.
  std::istringstream in(source.starts_with("\xEF\xBB\xBF") ? source.substr(3) : source);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    ScriptLine line{number, raw, {}};
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      char c = raw[i];
      if (quoted) {
        if (c == '\\' && i + 1 < raw.size() && (raw[i + 1] == '"' || raw[i + 1] == '\\'))
          word += raw[++i];
        else if (c == '"')
          quoted = false;
        else
          word += c;
        continue;
      }
      if (c == '"') {
        // Setting inWord here makes "" count as an empty word, and a"b c"d the single word ab cd.
        quoted = inWord = true;
      } else if (c == ' ' || c == '\t') {
        if (inWord) line.words.push_back(word);
        word.clear();
        inWord = false;
      } else if (c == '#' && !inWord) {
        break;
      } else {
        word += c;
        inWord = true;
      }
    }
    if (quoted)
      throw ScriptSyntaxError(fileName + ":" + std::to_string(number) + ": unterminated quoted string: " + raw);
    if (inWord) line.words.push_back(word);
    if (!line.words.empty()) out.push_back(std::move(line));
  }
  return out;
}

}  // namespace bay
