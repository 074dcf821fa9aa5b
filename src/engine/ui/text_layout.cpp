/*
 * Cuts UTF-8 text into measured lines, one paragraph at a time. Each paragraph is decoded into
 * glyphs that keep their byte ranges, then a greedy scan adds up widths and, on overflow, cuts at
 * the last allowed break. Lines are copied from the source by byte range, not encoded again.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

namespace bay {

namespace {

bool closing(char32_t c) {
  static const std::u32string set = U",.;:?!)]}%，。、；：？！）」』】》〉〕…‥・ー～";
  return set.find(c) != std::u32string::npos;
}

bool opening(char32_t c) {
  static const std::u32string set = U"([{（「『【《〈〔";
  return set.find(c) != std::u32string::npos;
}

struct Glyph {
  char32_t c;
  std::size_t begin, end;  // bytes in the source
  float advance;
};

}  // namespace

// `pos` must be inside `s` on entry. A byte that fails to continue a sequence is not consumed, so
// the next call reads it as a character of its own: E4 41 gives U+FFFD, then A.
char32_t nextCodepoint(std::string_view s, std::size_t& pos) {
  unsigned char b = static_cast<unsigned char>(s[pos++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t c = b & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    if (pos >= s.size() || (static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(s[pos++]) & 0x3F);
  }
  return c;
}

bool isWideScript(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

std::vector<TextLine> layoutText(std::string_view text, float px, float maxWidth, const FontMetrics& font) {
  std::vector<TextLine> lines;
  std::size_t pos = 0;
  std::vector<Glyph> glyphs;
  while (true) {
    // One paragraph, up to the next "\n".
    glyphs.clear();
    while (pos < text.size() && text[pos] != '\n') {
      std::size_t begin = pos;
      char32_t c = nextCodepoint(text, pos);
      if (c == '\r') continue;
      glyphs.push_back({c, begin, pos, font.advance(c, px)});
    }
    auto emit = [&](std::size_t from, std::size_t to) {
      std::size_t end = to;
      while (end > from && glyphs[end - 1].c == ' ') --end;  // trailing spaces take no room
      TextLine line;
      if (end > from)
        line.text = std::string(text.substr(glyphs[from].begin, glyphs[end - 1].end - glyphs[from].begin));
      for (std::size_t i = from; i < end; ++i) line.width += glyphs[i].advance;
      lines.push_back(std::move(line));
    };
    auto breakBefore = [&](std::size_t i) {
      char32_t prev = glyphs[i - 1].c, cur = glyphs[i].c;
      if (cur == ' ' || closing(cur) || opening(prev)) return false;
      return prev == ' ' || isWideScript(cur) || isWideScript(prev);
    };
    std::size_t start = 0, lastBreak = 0;
    float width = 0.0f;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      if (i > start && breakBefore(i)) lastBreak = i;
      width += glyphs[i].advance;
      // Spaces may hang past the edge, and a line's first glyph is taken even if too wide, so the
      // scan always moves on. With limit 20 and 5 a glyph, "ab cde" overflows at d and is cut
      // before c: "ab", then "cde".
      if (maxWidth <= 0.0f || glyphs[i].c == ' ' || width <= maxWidth || i == start) continue;
      std::size_t cut = lastBreak > start ? lastBreak : i;  // a word too long is cut here
      emit(start, cut);
      start = cut;
      while (start < glyphs.size() && glyphs[start].c == ' ') ++start;
      lastBreak = start;
      width = 0.0f;
      // The glyphs from the cut up to i are already passed, so their widths open the new line.
      for (std::size_t k = start; k <= i; ++k) width += glyphs[k].advance;
    }
    // Runs for an empty paragraph too: empty text gives one empty line, and "a\n" gives two.
    emit(start, glyphs.size());
    if (pos >= text.size()) break;
    ++pos;  // past the "\n"
  }
  return lines;
}

}  // namespace bay
