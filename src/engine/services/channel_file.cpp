#include "engine/services/channel_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/data/nlohmann_json.h"
#include "engine/services/publisher_stand_in.h"

namespace bay {

namespace {

void useDefault(Log& log, const std::string& path, const std::string& why) {
  log.error("publisher: channel information \"" + path + "\" " + why + "; using the default " +
            PublisherStandIn::kDefaultChannelInfo);
}

// The one read of a channel file: a regular file (not a device, pipe or folder, which could
// stream without end or block), refused past `limit` bytes.
std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "can't be read: " + std::string(std::strerror(errno));
    return std::nullopt;
  }
  struct stat st {};
  std::optional<std::string> text;
  if (::fstat(fd, &st) != 0) {
    error = "can't be read: " + std::string(std::strerror(errno));
  } else if (!S_ISREG(st.st_mode)) {
    error = "is not a regular file";
  } else if (std::size_t(st.st_size) > limit) {
    error = "is larger than " + std::to_string(limit / 1024) + " KiB";
  } else {
    std::string bytes(limit + 1, '\0');  // one more, to see a file that grew since fstat
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n > 0) {
        got += std::size_t(n);
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        error = "can't be read: " + std::string(std::strerror(errno));
        break;
      }
    }
    if (error.empty() && got > limit) error = "is larger than " + std::to_string(limit / 1024) + " KiB";
    if (error.empty()) text = bytes.substr(0, got);
  }
  ::close(fd);
  return text;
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
  std::optional<std::string> text = readRegularFile(path, kChannelInfoLimit, why);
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
  std::optional<std::string> text = readRegularFile(path, kChannelInfoLimit, why);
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
