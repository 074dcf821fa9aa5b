// Names of cache files built from downloaded text. A downloaded name must never steer the file
// system, so each part is percent-encoded: every byte outside [A-Za-z0-9._-] becomes "%XX".
// The encoding is one to one, so two different names never share a file.
#pragma once

#include <string>
#include <string_view>

namespace bay {

// `part` with every byte outside [A-Za-z0-9._-] written as "%XX" (upper-case hex).
std::string encodeFileNamePart(std::string_view part);

}  // namespace bay
