// UTF-8 to UTF-16 and back, for Java's strings. JNI's own "UTF" calls use a modified UTF-8 that
// differs for characters outside the basic plane and for NUL, so the bridge goes through UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace bay {

// A byte sequence that is not UTF-8 becomes U+FFFD, one for each bad byte.
std::u16string utf8ToUtf16(std::string_view text);
// A surrogate without its pair becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace bay
