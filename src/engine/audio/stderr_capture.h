// Libraries that print their start-up chatter straight to the process's stderr (ALSA and OpenAL
// Soft while the sound device opens) would fill a player's terminal: while a capture is alive,
// stderr goes to a temporary file, and when it ends each line of it goes into the log as an info
// line. When the log shows info lines on stderr anyway (--verbose) nothing is captured.
#pragma once

#include <cstdio>
#include <string>

#include "platform/log.h"

namespace bay {

class StderrCapture {
public:
  StderrCapture(Log& log, std::string prefix);
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

private:
  Log& log_;
  std::string prefix_;
  std::FILE* file_ = nullptr;
  int saved_ = -1;  // the real stderr while captured
};

}  // namespace bay
