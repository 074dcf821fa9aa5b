// The folder where the game keeps its settings and log.
#pragma once

#include <string>

namespace bay {

// `requested` (created if missing) or the user's data folder for the game. Returns "" with
// `error` set if neither can be used.
std::string resolveDataDir(const std::string& requested, std::string& error);

}  // namespace bay
