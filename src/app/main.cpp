// The desktop launcher: the game itself is the bayline_lib library, entered through SDL_main.
#define SDL_MAIN_HANDLED  // our own main(); SDL needs no start-up code of its own here
#include <SDL_main.h>

int main(int argc, char** argv) { return SDL_main(argc, argv); }

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: SDL's X11 backend keeps a D-Bus connection until the process ends, which the
// leak checker would report on every windowed run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
