// Where the game's scenes and templates are.
#pragma once

#include <string>

namespace bay {

// `requested`, or the "content" folder beside the program (or one level up, for a build
// folder inside the source tree), or share/bayline/content beside the bin/ folder it was
// installed to.
std::string resolveContentDir(const std::string& requested, const char* argv0);

}  // namespace bay
