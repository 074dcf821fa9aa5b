// The game's icon as drawn for the window and the desktop's menus: the sign, the bay and the
// rounded square's transparent corners, at any size.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/game_icon.h"

namespace bay {
namespace {

TEST(GameIcon, ShowsTheParkingSignOnARoundedSquareAtEverySize) {
  struct Spot {
    const char* what;
    float x, y;  // across and down, 0..1
    int r, g, b, a;
  };
  const Spot spots[] = {
      {"a corner, outside the square", 0.01f, 0.01f, -1, -1, -1, 0},
      {"the sign's blue face", 0.62f, 0.52f, 0x2E, 0x9B, 0xFF, 255},
      {"the letter's stem", 0.44f, 0.50f, 255, 255, 255, 255},
      {"the asphalt", 0.30f, 0.90f, 0x3B, 0x3F, 0x45, 255},
      {"the bay's line", 0.177f, 0.90f, 0xF2, 0xF2, 0xF2, 255},
  };
  for (int size : {32, 64, 256}) {
    const Picture icon = drawGameIcon(size);
    ASSERT_TRUE(icon.valid()) << size;
    ASSERT_EQ(icon.width, size);
    for (const Spot& s : spots) {
      const std::uint8_t* p =
          &icon.rgba[(std::size_t(s.y * float(size)) * std::size_t(size) + std::size_t(s.x * float(size))) * 4];
      EXPECT_EQ(p[3], s.a) << s.what << " at " << size;
      if (s.r < 0) continue;
      EXPECT_LE(std::abs(p[0] - s.r) + std::abs(p[1] - s.g) + std::abs(p[2] - s.b), 12) << s.what << " at " << size;
    }
  }
  EXPECT_FALSE(drawGameIcon(0).valid());
}

}  // namespace
}  // namespace bay
