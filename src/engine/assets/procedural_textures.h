// Textures made by code at start-up: tileable, the same every run. Their colour is the surface's
// own (a material's colour multiplies it; white keeps it as made).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bay {

struct TextureImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top
};

// asphalt, concrete, grass, paint, kerb.
const std::vector<std::string>& proceduralTextureNames();
bool isProceduralTexture(std::string_view name);
// The texture by name; an empty image for a name it does not know.
TextureImage makeProceduralTexture(std::string_view name);

}  // namespace bay
