// Bytes as a channel file (channel.json or --channel): channel information or a logged refusal,
// never a crash however deep it nests. What is taken is one line of JSON that reads as the same
// object, and the game's reading of it agrees with the reading of the file.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/nlohmann_json.h"
#include "engine/services/channel_file.h"
#include "publisher/channel_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bay::NlohmannJson json;
  static bay::Log log;
  log.setEchoToStderr(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> info = bay::channelInfoFromText(text, "channel.json", log);
  const bay::JsonDocument file = json.parse(text);
  if (info.has_value() != (file.ok() && file.value.isObject())) __builtin_trap();
  if (!info) return 0;
  if (info->find('\n') != std::string::npos || info->find('\r') != std::string::npos) __builtin_trap();
  const bay::JsonDocument line = json.parse(*info);
  if (!line.ok() || !(line.value == file.value)) __builtin_trap();
  std::string fromFile, fromLine;
  const bool a = bay::readChannelInfo(json, text, fromFile).showExit;
  const bool b = bay::readChannelInfo(json, *info, fromLine).showExit;
  if (a != b || fromFile != fromLine) __builtin_trap();
  return 0;
}
