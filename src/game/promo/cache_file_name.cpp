/*
 * Percent-encodes a name byte by byte, keeping plain ASCII letters, digits and three marks.
 */
#include "promo/cache_file_name.h"

namespace bay {

std::string encodeFileNamePart(std::string_view part) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(part.size());
  for (const char ch : part) {
    // Unsigned, so that byte 0xC3 gives the indexes 12 and 3, "%C3"; a negative char would index
    // outside kHex.
    const auto c = static_cast<unsigned char>(ch);
    const bool plain =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    if (plain) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

}  // namespace bay
