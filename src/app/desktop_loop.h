// The windowed game loop on the desktop.
#pragma once

namespace bay {

class Engine;

// Opens a window and runs frames in real time until it is closed. Returns the exit code.
int runDesktop(Engine& engine, int width, int height);

}  // namespace bay
