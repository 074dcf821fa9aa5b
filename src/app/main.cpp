#include "app/app.h"

int main(int argc, char** argv) { return bay::runApp(argc, argv); }

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: SDL's X11 backend keeps a D-Bus connection until the process ends, which the
// leak checker would report on every windowed run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
