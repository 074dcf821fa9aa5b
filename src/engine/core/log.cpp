#include "platform/log.h"

#include <algorithm>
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
  file_ = std::fopen(path.c_str(), "w");
  filePath_ = file_ ? path : std::string();
  return file_ != nullptr;
}

void Log::write(Level level, std::string_view text) {
  if (echoes(level)) std::cerr << levelPrefix(level) << text << '\n';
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
