// Where a byte offset falls in a text, for error messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bay {

// "line L, column C" (both from 1; columns count bytes) of `offset` in `text`.
inline std::string textPosition(std::string_view text, std::size_t offset) {
  if (offset > text.size()) offset = text.size();
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') ++line, lineStart = i + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

}  // namespace bay
