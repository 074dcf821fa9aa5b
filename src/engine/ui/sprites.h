// The pictures the UI knows by name, drawn by code the first time they are asked for (the game
// ships no image files): "circle", "ring", "wheel" (the steering wheel), "arrow" (pointing
// right), "arrow_left", "pedal". A painter uploads them as textures.
#pragma once

#include <string_view>
#include <vector>

#include "platform/picture.h"

namespace bay {

// Null for a name it does not know. Main thread only; the pictures live as long as the program.
const Picture* builtinSprite(std::string_view name);
std::vector<std::string_view> builtinSpriteNames();

}  // namespace bay
