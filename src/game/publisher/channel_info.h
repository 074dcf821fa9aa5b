// The service's channel information: a JSON object of which the game reads one key.
#pragma once

#include <string>
#include <string_view>

namespace bay {

class Json;

struct ChannelInfo {
  // True: the game shows its own quit confirmation; false: the service shows its quit dialog.
  bool showExit = false;
};

// Reads the channel information. What cannot be read (not JSON, not an object, "showExit"
// missing or not a boolean) leaves showExit false, so the player still reaches the service's
// quit dialog, and says why in `problem` ("" when all was well).
ChannelInfo readChannelInfo(const Json& json, std::string_view text, std::string& problem);

}  // namespace bay
