// Where the stand-in's channel information comes from on the desktop: a file named on the
// command line, else "channel.json" in the data folder, else the built-in default. It lets a
// player or tester try the service's quit dialog (`"showExit": false`) without a phone.
#pragma once

#include <optional>
#include <string>

#include "platform/log.h"

namespace bay {

inline constexpr const char* kChannelFileName = "channel.json";

// The channel information in `path`, as one line of JSON; nullopt, with the path and the reason
// logged, when the file can't be read or holds no JSON object.
std::optional<std::string> readChannelFile(const std::string& path, Log& log);

// The channel information a run answers with: `file` when given, else the data folder's
// channel.json when there is one; nullopt keeps the built-in default (also when the file is
// unusable, which is logged).
std::optional<std::string> channelInfoSetting(const std::string& file, const std::string& dataDir, Log& log);

}  // namespace bay
