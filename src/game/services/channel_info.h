// Reads the service's channel information (a JSON object) for the one key the game uses.
#pragma once

#include <string_view>

namespace bay {

// The value of "showExit" in the channel information; false when it is missing or unreadable.
bool channelShowsExit(std::string_view json);

}  // namespace bay
