#include "app/terminal_output.h"

#include <SDL.h>

namespace bay {

void setTerminalOutput(Log& log, bool verbose) {
  log.setStderrLevel(verbose ? Log::Level::Info : Log::Level::Warning);
  // SDL's own categories print only critical messages unless told otherwise.
  if (verbose)
    SDL_LogSetAllPriority(SDL_LOG_PRIORITY_INFO);
  else
    SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_WARN);
}

}  // namespace bay
