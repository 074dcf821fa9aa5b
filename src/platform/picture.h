// Pixels made at run time (a downloaded picture, a generated pattern), shown by a RawImage or
// drawn in the immediate pass.
#pragma once

#include <cstdint>
#include <vector>

namespace bay {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows from the top, not premultiplied

  bool valid() const { return width > 0 && height > 0 && rgba.size() == std::size_t(width) * height * 4; }
};

}  // namespace bay
