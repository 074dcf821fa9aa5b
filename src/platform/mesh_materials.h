// Material defaults for the slots of a mesh builder, and the world's palette.
#pragma once

#include "platform/render.h"

namespace bay {

// Palette of the world, as the art direction gives it (sRGB).
namespace palette {
// 0xRRGGBB as a colour, with `alpha`.
Color hex(unsigned rgb, float alpha = 1.0f);
}  // namespace palette

// A plain surface of colour `c`, no shine.
Material::Defaults matte(Color c);
// A surface of colour `c` with highlights and reflections, `smoothness` 0..1.
Material::Defaults glossy(Color c, float smoothness);
// A surface of colour `c` that gives off `emission` (lamps, lights).
Material::Defaults glowing(Color c, Color emission);

}  // namespace bay
