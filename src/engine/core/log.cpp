#include "platform/log.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>

namespace bay {

namespace {
// The lines kept for readers: enough for a test or a scenario step, bounded for a long session.
constexpr std::size_t kMaxKeptLines = 2000;
constexpr std::size_t kMaxKeptBytes = 256 * 1024;

// Code points that would break a log line or turn its text around on screen: the C1 controls,
// the line and paragraph separators and the bidirectional marks and overrides.
bool isInvisibleControl(std::uint32_t cp) {
  return (cp >= 0x80 && cp <= 0x9f) || cp == 0x200e || cp == 0x200f || cp == 0x2028 || cp == 0x2029 ||
         (cp >= 0x202a && cp <= 0x202e) || (cp >= 0x2066 && cp <= 0x2069);
}

const char* levelPrefix(Log::Level level) {
  switch (level) {
    case Log::Level::Warning: return "warning: ";
    case Log::Level::Error: return "error: ";
    default: return "";
  }
}
}  // namespace

Log::~Log() {
  if (file_) std::fclose(file_);
}

bool Log::openFile(const std::string& path) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  filePath_.clear();
  // Opening with "w" would truncate whatever a link there points at, or block on a FIFO: only a
  // regular file is replaced, and the new one is made exclusively ("x"), never through a link.
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(path, ec);
  if (std::filesystem::is_symlink(status) ||
      (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))) {
    warn("the log file " + path +
         (std::filesystem::is_symlink(status) ? " is a symbolic link" : " is not a regular file") +
         "; it is left as it is and not written");
    return false;
  }
  if (std::filesystem::exists(status)) std::filesystem::remove(path, ec);
  file_ = std::fopen(path.c_str(), "wx");
  if (file_) filePath_ = path;
  return file_ != nullptr;
}

std::string Log::escapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto u = static_cast<unsigned char>(text[i]);
    char buf[12];
    // A message of several lines (a content file's problems) continues on indented lines.
    if (u == '\n' && text.substr(i + 1, 2) == "  ") {
      out += '\n';
      continue;
    }
    if (u < 0x20 || u == 0x7f) {
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      out += buf;
      continue;
    }
    // Two- and three-byte UTF-8 sequences of the code points above.
    std::uint32_t cp = 0;
    std::size_t length = 0;
    if (u == 0xc2 && i + 1 < text.size()) {
      cp = static_cast<unsigned char>(text[i + 1]) & 0x3f;
      cp |= 0x80;
      length = (static_cast<unsigned char>(text[i + 1]) & 0xc0) == 0x80 ? 2 : 0;
    } else if (u == 0xe2 && i + 2 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xc0) == 0x80 &&
               (static_cast<unsigned char>(text[i + 2]) & 0xc0) == 0x80) {
      cp = 0x2000 | (std::uint32_t(static_cast<unsigned char>(text[i + 1]) & 0x3f) << 6) |
           (static_cast<unsigned char>(text[i + 2]) & 0x3f);
      length = 3;
    }
    if (length && isInvisibleControl(cp)) {
      std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(cp));
      out += buf;
      i += length - 1;
      continue;
    }
    out += text[i];
  }
  return out;
}

void Log::write(Level level, std::string_view rawText) {
  // Lines carry text from downloads and files: none may split a line or forge one.
  const bool plain = std::none_of(rawText.begin(), rawText.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f || u == 0xc2 || u == 0xe2;
  });
  const std::string escaped = plain ? std::string() : escapeControls(rawText);
  const std::string_view text = plain ? rawText : std::string_view(escaped);
  if (sink_)
    sink_(level, text);
  else if (echoes(level))
    std::cerr << levelPrefix(level) << text << '\n';
  if (file_) {
    std::fputs(levelPrefix(level), file_);
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);  // the log must survive a crash
  }
  // Past either bound the oldest half goes at once, so dropping stays cheap per line.
  if (!lines_.empty() && (lines_.size() >= kMaxKeptLines || keptBytes_ + text.size() > kMaxKeptBytes)) {
    const std::size_t drop = std::max<std::size_t>(lines_.size() / 2, 1);
    for (std::size_t i = 0; i < drop; ++i) keptBytes_ -= lines_[i].text.size();
    lines_.erase(lines_.begin(), lines_.begin() + std::ptrdiff_t(drop));
    dropped_ += drop;
  }
  lines_.push_back({level, std::string(text)});
  keptBytes_ += text.size();
}

std::vector<std::string> Log::textsSince(std::size_t since) const {
  std::vector<std::string> out;
  std::size_t first = since > dropped_ ? since - dropped_ : 0;
  for (std::size_t i = first; i < lines_.size(); ++i) out.push_back(lines_[i].text);
  return out;
}

}  // namespace bay
