// The game's entry point as SDL names it. On Android SDL's Java side loads libmain.so and calls
// SDL_main on its own thread; on the desktop the launcher's main() calls it.
#include <SDL_main.h>

#include "app/app.h"

extern "C" int SDL_main(int argc, char* argv[]) { return bay::runApp(argc, argv); }
