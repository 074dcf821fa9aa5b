// File names made from downloaded names, so a name can never steer a file out of its folder.
#pragma once

#include <string>
#include <string_view>

namespace bay {

// `name` with every byte outside [A-Za-z0-9._-] written as %XX (upper-case hex), '%' included:
// the result holds no separator, drive prefix, NUL or control character, and two different
// names never give the same text.
std::string encodeFileName(std::string_view name);

}  // namespace bay
