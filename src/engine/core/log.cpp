#include "platform/log.h"

#include <iostream>

namespace bay {

namespace {
constexpr std::size_t kMaxKeptLines = 100000;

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
  if (echo_) std::cerr << levelPrefix(level) << text << '\n';
  if (file_) {
    std::fputs(levelPrefix(level), file_);
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);  // the log must survive a crash
  }
  if (lines_.size() >= kMaxKeptLines) {
    lines_.erase(lines_.begin(), lines_.begin() + kMaxKeptLines / 2);
    dropped_ += kMaxKeptLines / 2;
  }
  lines_.push_back({level, std::string(text)});
}

std::vector<std::string> Log::textsSince(std::size_t since) const {
  std::vector<std::string> out;
  std::size_t first = since > dropped_ ? since - dropped_ : 0;
  for (std::size_t i = first; i < lines_.size(); ++i) out.push_back(lines_[i].text);
  return out;
}

}  // namespace bay
