#include "platform/log.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace bay {

namespace {
// The lines kept for readers: enough for a test or a scenario step, bounded for a long session.
constexpr std::size_t kMaxKeptLines = 2000;
constexpr std::size_t kMaxKeptBytes = 256 * 1024;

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

void Log::write(Level level, std::string_view text) {
  if (echo_) std::cerr << levelPrefix(level) << text << '\n';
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
