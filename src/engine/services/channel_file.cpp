#include "engine/services/channel_file.h"

#include <filesystem>

#include "engine/data/nlohmann_json.h"
#include "engine/files/regular_file.h"
#include "engine/services/publisher_stand_in.h"

namespace bay {

namespace {

void useDefault(Log& log, const std::string& path, const std::string& why) {
  log.error("publisher: channel information \"" + path + "\" " + why + "; using the default " +
            PublisherStandIn::kDefaultChannelInfo);
}

// The one read of a channel file, through the files layer: a regular file only (not a device,
// pipe or folder, which could stream without end or block), refused past the limit. The data
// folder's own is never read through a link.
std::optional<std::string> readChannel(const std::string& path, AtLink links, std::string& error) {
  FileRead file = readRegularFile(path, kChannelInfoLimit, links);
  if (!file.bytes) error = file.error;
  return std::move(file.bytes);
}

// The JSON text without the blanks between its tokens: one line, as the service answers it.
std::string oneLine(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      out += c;
      if (c == '\\' && i + 1 < text.size())
        out += text[++i];
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
      out += c;
    } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> readChannelText(const std::string& path, std::string& error) {
  std::string why;
  std::optional<std::string> text = readChannel(path, AtLink::Follow, why);
  if (!text) error = "\"" + path + "\" " + why;
  return text;
}

std::optional<std::string> channelInfoFromText(std::string_view text, const std::string& path, Log& log) {
  static const NlohmannJson json;
  const JsonDocument doc = json.parse(text);
  if (!doc.ok()) {
    useDefault(log, path, "is not JSON (" + doc.error + ")");
    return std::nullopt;
  }
  if (!doc.value.isObject()) {
    useDefault(log, path, "is not a JSON object");
    return std::nullopt;
  }
  // Not an error for the service (it is the game's reading), but worth a word: the game takes
  // anything but a boolean true as false and lets the service's own quit dialog answer.
  if (!doc.value.boolAt("showExit").found())
    log.warn("publisher: channel information \"" + path + "\" has no boolean \"showExit\"; the game reads it as false");
  log.info("publisher: channel information from \"" + path + "\"");
  return oneLine(text);
}

std::optional<std::string> readChannelFile(const std::string& path, Log& log) {
  std::string why;
  std::optional<std::string> text = readChannel(path, AtLink::Refuse, why);
  if (!text) {
    useDefault(log, path, why);
    return std::nullopt;
  }
  return channelInfoFromText(*text, path, log);
}

std::optional<std::string> channelInfoSetting(const std::optional<std::string>& flagText, const std::string& flagPath,
                                              const std::string& dataDir, Log& log) {
  if (flagText) return channelInfoFromText(*flagText, flagPath, log);
  std::string inData = dataDir + "/" + kChannelFileName;
  std::error_code ec;
  if (dataDir.empty() || !std::filesystem::exists(std::filesystem::symlink_status(inData, ec))) return std::nullopt;
  return readChannelFile(inData, log);
}

}  // namespace bay
