// The diagnostic log: every line goes to stderr and to the log file in the data folder, and the
// latest are kept in memory so that tests and scenarios can read what was written.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace bay {

class Log {
public:
  enum class Level { Info, Warning, Error };
  struct Line {
    Level level;
    std::string text;
  };

  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void info(std::string_view text) { write(Level::Info, text); }
  void warn(std::string_view text) { write(Level::Warning, text); }
  void error(std::string_view text) { write(Level::Error, text); }
  // Writes one line. Control characters in `text`, the C1 controls, the line separators and the
  // bidirectional overrides are written as \xNN or \uNNNN, so that no text from outside can
  // split a line, forge one or turn it around on screen. A line break is kept only where it
  // starts an indented continuation (two blanks), as messages of several lines write them.
  void write(Level level, std::string_view text);
  static std::string escapeControls(std::string_view text);

  // Also append every line to this file (created or truncated). Returns false if it can't be opened.
  bool openFile(const std::string& path);
  const std::string& filePath() const { return filePath_; }
  void setEchoToStderr(bool on) { echo_ = on; }

  // The latest lines written: the oldest half is dropped when 2,000 lines or 256 KiB of text are
  // kept, so a long session's log costs little memory. Read from a writtenCount() cursor with
  // textsSince, or count from the end: indices shift when lines are dropped.
  const std::vector<Line>& lines() const { return lines_; }
  // Bytes of text kept in lines().
  std::size_t keptBytes() const { return keptBytes_; }
  // Number of lines ever written; a stable cursor for "written since".
  std::size_t writtenCount() const { return dropped_ + lines_.size(); }
  // Lines from cursor `since` (a writtenCount() value) on.
  std::vector<std::string> textsSince(std::size_t since) const;

private:
  std::vector<Line> lines_;
  std::size_t dropped_ = 0;
  std::size_t keptBytes_ = 0;
  std::FILE* file_ = nullptr;
  std::string filePath_;
  bool echo_ = true;
};

}  // namespace bay
