/*
 * Points file descriptor 2 at a temporary file for the object's lifetime, then replays that file
 * into the log. A null file_ means nothing was redirected, and the destructor does nothing.
 */
#include "engine/audio/stderr_capture.h"

#include <unistd.h>

namespace bay {

StderrCapture::StderrCapture(Log& log, std::string prefix) : log_(log), prefix_(std::move(prefix)) {
  if (log.echoes(Log::Level::Info)) return;
  std::fflush(stderr);
  file_ = std::tmpfile();
  if (!file_) return;
  saved_ = dup(STDERR_FILENO);
  if (saved_ < 0 || dup2(fileno(file_), STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    saved_ = -1;
    std::fclose(file_);
    file_ = nullptr;
  }
}

StderrCapture::~StderrCapture() {
  if (!file_) return;
  // Flushed while the descriptor still leads to the file, so buffered text is captured too.
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  std::rewind(file_);
  std::string line;
  for (int c = std::fgetc(file_);; c = std::fgetc(file_)) {
    if (c == EOF || c == '\n') {
      if (!line.empty()) log_.info(prefix_ + line);
      line.clear();
      if (c == EOF) break;
    } else {
      line += char(c);
    }
  }
  std::fclose(file_);
}

}  // namespace bay
