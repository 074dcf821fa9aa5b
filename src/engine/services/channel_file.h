// Where the stand-in's channel information comes from on the desktop: a file named on the
// command line, else "channel.json" in the data folder, else the built-in default. It lets a
// player or tester try the service's quit dialog (`"showExit": false`) without a phone.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace bay {

inline constexpr const char* kChannelFileName = "channel.json";
// Channel information is a handful of keys: a larger file is no channel file.
inline constexpr std::size_t kChannelInfoLimit = 64 * 1024;

// The text of a channel file: a regular file of at most kChannelInfoLimit bytes. Otherwise
// nullopt, with `error` naming the file and what is wrong with it.
std::optional<std::string> readChannelText(const std::string& path, std::string& error);

// The channel information in `text` (read from `path`) as one line of JSON, its members in the
// file's order; nullopt, with the path and the reason logged, when it holds no JSON object.
// Read with the game's own depth-limited JSON reader, so no file can nest the program over.
std::optional<std::string> channelInfoFromText(std::string_view text, const std::string& path, Log& log);

// readChannelText then channelInfoFromText; a file that can't be read is logged too.
std::optional<std::string> readChannelFile(const std::string& path, Log& log);

// The channel information a run answers with: `flagText` (the --channel file's text, read when
// the command line was) when given, else the data folder's channel.json when there is one;
// nullopt keeps the built-in default (also when the file is unusable, which is logged).
std::optional<std::string> channelInfoSetting(const std::optional<std::string>& flagText, const std::string& flagPath,
                                              const std::string& dataDir, Log& log);

}  // namespace bay
