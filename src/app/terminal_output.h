// What a player's terminal shows: warnings and errors. The game's diagnostic lines ("oto 0",
// "girdi ", "publisher request: ...") and the libraries' start-up chatter go to the log file
// only, unless --verbose asks for all of it on stderr too.
#pragma once

#include "platform/log.h"

namespace bay {

// Before SDL or the sound device start.
void setTerminalOutput(Log& log, bool verbose);

}  // namespace bay
