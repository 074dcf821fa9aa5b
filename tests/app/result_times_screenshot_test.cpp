// The result panel's time line as the program draws it: Park level 1 won, rendered offscreen at
// 1280x720 in each language, and the line's band of the card holds bright text where the empty
// card is dark.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/png_writer.h"
#include "support/run_program.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

// Pixels of white text in rows y0..y1 (from the top), columns x0..x1.
int brightPixels(const Picture& p, int x0, int x1, int y0, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* px = &p.rgba[(std::size_t(y) * p.width + x) * 4];
      if (px[0] > 200 && px[1] > 200 && px[2] > 200) ++n;
    }
  return n;
}

TEST(ResultTimesScreenshot, TheWinPanelShowsTheTimeLineInBothLanguages) {
  for (const char* locale : {"en-US", "zh-CN"}) {
    TempDir data, work;
    const std::string png = work.file("win.png");
    work.write("win.scn",
               "set Menu.Park yes\nset Level_Park.selectedLeveL_park 0\nload free\nframes 2\n"
               "press Canvas/Control/Gas\nseconds 1.3\nrelease Canvas/Control/Gas\nseconds 7\n"
               "expect active Canvas/WinPanel yes\nscreenshot " +
                   png + "\n");
    ProgramRun run =
        runProgram({BAYLINE_BINARY, "--headless", "--content", shippedContent().string(), "--data-dir", data.path(),
                    "--size", "1280x720", "--locale", locale, "--script", work.file("win.scn")});
    ASSERT_EQ(run.code, 0) << locale << ": " << run.err;
    Picture p = readPng(png);
    ASSERT_TRUE(p.valid()) << locale;
    // The card is 880 x 760 canvas units on a 1080-high canvas, the line 182 to 230 below its top.
    const float scale = 720.0f / 1080.0f;
    const int top = int(360 - 380 * scale), x0 = int(640 - 400 * scale), x1 = int(640 + 400 * scale);
    const int line0 = top + int(182 * scale), line1 = top + int(230 * scale);
    EXPECT_GT(brightPixels(p, x0, x1, line0, line1), 400) << locale << ": the time line is drawn";
    // Just above the stars, below the line, the card is empty.
    EXPECT_LT(brightPixels(p, x0, x1, line1 + 2, line1 + 8), 20) << locale;
  }
}

}  // namespace
}  // namespace bay::test
