// Writes the game's icon (src/app/game_icon.h) as a PNG, for installing beside the .desktop file.
// Usage: make_icon OUT.png SIZE
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/game_icon.h"
#include "engine/render/png_writer.h"

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[2]) : 0;
  if (size < 16 || size > 1024) {
    std::cerr << "usage: make_icon OUT.png SIZE (16 to 1024)\n";
    return 2;
  }
  const std::string why = bay::writePng(argv[1], bay::drawGameIcon(size));
  if (!why.empty()) std::cerr << "make_icon: " << why << "\n";
  return why.empty() ? 0 : 1;
}
