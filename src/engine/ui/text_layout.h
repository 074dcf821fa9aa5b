// Breaks text into lines that fit a width: at "\n", after spaces, and between Chinese (or
// Japanese, Korean) characters, which have no spaces; closing punctuation never starts a line and
// opening punctuation never ends one. A word wider than the line is cut where it must be.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bay {

// How wide the font draws each character at a pixel size.
class FontMetrics {
public:
  virtual ~FontMetrics() = default;
  virtual float advance(char32_t codepoint, float px) const = 0;
  virtual float lineHeight(float px) const = 0;  // baseline to baseline
  virtual float ascent(float px) const = 0;      // top of the line to the baseline
};

struct TextLine {
  std::string text;  // without the spaces it ended with
  float width = 0.0f;
};

// maxWidth <= 0: no wrapping, only the "\n" breaks.
std::vector<TextLine> layoutText(std::string_view utf8, float px, float maxWidth, const FontMetrics& font);

// Decodes UTF-8; a broken sequence reads as U+FFFD. `pos` moves past the character.
char32_t nextCodepoint(std::string_view utf8, std::size_t& pos);
bool isWideScript(char32_t c);  // a character of a script written without spaces

}  // namespace bay
