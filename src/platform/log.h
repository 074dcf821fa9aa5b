// The diagnostic log: every line goes to the log file in the data folder and to stderr (the
// program shows only warnings and errors there unless asked for more), and the latest are kept
// in memory so that tests and scenarios can read what was written.
#pragma once

#include <cstdio>
#include <functional>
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

  // Also append every line to this file (created, or replacing a regular file; a link or a
  // special file there is left alone, with a warning). Returns false if it can't be opened.
  bool openFile(const std::string& path);
  const std::string& filePath() const { return filePath_; }
  void setEchoToStderr(bool on) { echo_ = on; }
  // Every line goes to `sink` instead of stderr (on Android, the device log, which has levels of
  // its own); the file and the kept lines are unchanged. Empty: stderr again.
  using Sink = std::function<void(Level level, std::string_view text)>;
  void setSink(Sink sink) { sink_ = std::move(sink); }
  // Only lines of this level and above are echoed to stderr (all of them until set).
  void setStderrLevel(Level least) { echoFrom_ = least; }
  bool echoes(Level level) const { return echo_ && level >= echoFrom_; }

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
  Sink sink_;
  Level echoFrom_ = Level::Info;
};

}  // namespace bay
