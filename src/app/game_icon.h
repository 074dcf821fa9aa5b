// The game's icon, drawn by code like the rest of its art: a blue parking sign over a parking
// bay, on a rounded square of sky and asphalt. The window shows it; the build writes it as the
// PNG that the desktop's menus show (tools/make_icon).
#pragma once

#include "platform/picture.h"

namespace bay {

// A `size` x `size` picture, anti-aliased, transparent outside the rounded square.
Picture drawGameIcon(int size);

}  // namespace bay
