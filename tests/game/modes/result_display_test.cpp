// What the player reads a result from: the star rows drawn by code and the colour of the time bar.
#include <gtest/gtest.h>

#include "game_registry.h"
#include "modes/shared/time_bar_colour.h"
#include "platform/ui.h"
#include "state/star_row.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

// The pixel at the centre of star `k` of a row: gold is bright red and green with little blue.
bool goldAt(const Picture& p, int k) {
  // Stars sit in square cells as wide as the row is high, with four bytes a pixel. For a height of
  // 32 and k = 2 this reads row 16, column 80.
  const std::uint8_t* px =
      &p.rgba[(std::size_t(p.height / 2) * p.width + std::size_t(p.height * k + p.height / 2)) * 4];
  return px[3] > 200 && px[0] > 220 && px[1] > 150 && px[2] < 120;
}

TEST(StarRows, GoldForTheStarsEarnedAndOutlinesForTheRest) {
  auto two = starRowPicture(2, 3);
  ASSERT_TRUE(two->valid());
  EXPECT_EQ(two->width, two->height * 3);
  EXPECT_TRUE(goldAt(*two, 0));
  EXPECT_TRUE(goldAt(*two, 1));
  EXPECT_FALSE(goldAt(*two, 2));
  auto none = starRowPicture(0, 3);
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(goldAt(*none, k)) << k;
  // Compares the pointers, not the pixels: equal counts must give the very same picture object.
  EXPECT_EQ(starRowPicture(2, 3), two) << "made once, then shared";
  EXPECT_EQ(starRowPicture(7, 3), starRowPicture(3, 3)) << "more than the row holds shows a full row";
}

// "Saved" has a sprite naming 2 stars and an `earned` of 1, and the sprite wins. "Fixed" has no
// Image, so its `earned` value is used.
TEST(StarRows, FollowTheCountTheLevelButtonNames) {
  TestWorld world([](Registry& r) { registerGame(r); });
  world.writeScene("s", R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Saved", "components": [{"type": "Image", "sprite": "stars_2"}, {"type": "RawImage"}, {"type": "StarRow", "earned": 1}]},
    {"name": "Fixed", "components": [{"type": "RawImage"}, {"type": "StarRow", "earned": 1}]}]}]})");
  ASSERT_TRUE(world.engine->loadScene("s"));
  world.frames(1);
  auto picture = [&](const char* path) { return world.scene().findPath(path)->getComponent<RawImage>()->picture(); };
  EXPECT_EQ(picture("UI/Saved"), starRowPicture(2, 3));
  EXPECT_EQ(picture("UI/Fixed"), starRowPicture(1, 3));
  // Changing the sprite while the scene runs must redraw the row by the next frame, so the count
  // can't be read just once at the start.
  world.scene().findPath("UI/Saved")->getComponent<Image>()->sprite = "stars_3";
  world.frames(1);
  EXPECT_EQ(picture("UI/Saved"), starRowPicture(3, 3));
}

TEST(TimeBar, TurnsFromGreenThroughYellowToRedAsItEmpties) {
  TestWorld world([](Registry& r) { registerGame(r); });
  world.writeScene("s", R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Fill", "components": [{"type": "Image", "fillMethod": "horizontal"}, {"type": "TimeBarTint"}]}]}]})");
  ASSERT_TRUE(world.engine->loadScene("s"));
  Object* fill = world.scene().findPath("UI/Fill");
  auto* bar = fill->getComponent<Image>();
  const auto* tint = fill->getComponent<TimeBarColour>();
  // The colour blends evenly between neighbouring stops at 1, 0.5 and 0. A fill of 0.75 lies
  // halfway between full and half, so it gets their average.
  struct Case {
    float fill;
    Color want;
  } cases[] = {{1.0f, tint->full}, {0.5f, tint->half}, {0.0f, tint->empty}, {0.75f, (tint->full + tint->half) * 0.5f}};
  for (const Case& c : cases) {
    // The tint is worked out from the fill during a frame, so one has to run between setting the
    // fill and reading the colour.
    bar->fillAmount = c.fill;
    world.frames(1);
    // Four channels, so alpha is blended and checked too.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(bar->color[k], c.want[k], 1e-4) << "fill " << c.fill << " channel " << k;
  }
}

}  // namespace
}  // namespace bay::test
