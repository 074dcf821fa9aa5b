#include "engine/services/channel_file.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/services/publisher_stand_in.h"

namespace bay {

namespace {
void useDefault(Log& log, const std::string& path, const std::string& why) {
  log.error("publisher: channel information \"" + path + "\" " + why + "; using the default " +
            PublisherStandIn::kDefaultChannelInfo);
}
}  // namespace

std::optional<std::string> readChannelFile(const std::string& path, Log& log) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    useDefault(log, path, "can't be read");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  if (json.is_discarded()) {
    useDefault(log, path, "is not JSON");
    return std::nullopt;
  }
  if (!json.is_object()) {
    useDefault(log, path, "is not a JSON object");
    return std::nullopt;
  }
  // Not an error for the service (it is the game's reading), but worth a word: the game takes
  // anything but a boolean true as false and lets the service's own quit dialog answer.
  if (!json.contains("showExit") || !json["showExit"].is_boolean())
    log.warn("publisher: channel information \"" + path + "\" has no boolean \"showExit\"; the game reads it as false");
  log.info("publisher: channel information from \"" + path + "\"");
  return json.dump();
}

std::optional<std::string> channelInfoSetting(const std::string& file, const std::string& dataDir, Log& log) {
  if (!file.empty()) return readChannelFile(file, log);
  std::string inData = dataDir + "/" + kChannelFileName;
  std::error_code ec;
  if (dataDir.empty() || !std::filesystem::exists(inData, ec)) return std::nullopt;
  return readChannelFile(inData, log);
}

}  // namespace bay
