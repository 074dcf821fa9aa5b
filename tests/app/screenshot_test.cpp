// Screenshots from the real program: headless at --size, from a window under Xvfb, and of the
// demo scene shipped in content/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/png_writer.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

// Fewer than 1% of the pixels differ from the first one.
bool blank(const Picture& p) {
  // Compares each pixel with the top-left one by colour alone, alpha left out. At 400 x 180 there
  // are 72000 pixels, so 720 differing ones already make the picture not blank. A picture without
  // pixels gives 0 < 0 and is not blank either, which is why the tests assert valid() first.
  std::size_t differ = 0, total = std::size_t(p.width) * p.height;
  for (std::size_t i = 0; i < total; ++i) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d += std::abs(int(p.rgba[i * 4 + k]) - int(p.rgba[k]));
    // The sum over the three channels has to pass 24, so a shift of 8 in each still counts as the
    // same colour.
    if (d > 24) ++differ;
  }
  return differ * 100 < total;
}

class Screenshot : public ::testing::Test {
protected:
  TempDir data, out;
  // The result goes to a shell as it stands, without quoting, so a space in a path would split the
  // argument.
  std::string bayline(const std::string& args) {
    return std::string(BAYLINE_BINARY) + " --data-dir " + data.path() + " " + args;
  }
};

TEST_F(Screenshot, HeadlessRunWritesTheDemoSceneAtItsSize) {
  const std::string png = out.file("demo.png");
  ASSERT_EQ(runShell(bayline("--headless --scene demo_parking --frames 2 --size 400x180 --screenshot " + png)), 0);
  Picture p = readPng(png);
  ASSERT_TRUE(p.valid());
  EXPECT_EQ(p.width, 400);
  EXPECT_EQ(p.height, 180);
  EXPECT_FALSE(blank(p));
  // Asphalt fills the lower half and sky the top: the scene, not a debug colour.
  const std::uint8_t* top = &p.rgba[(5 * 400 + 200) * 4];
  // Row 5, column 200 starts at byte (5 * 400 + 200) * 4 = 8800. The bytes run R, G, B, A, so [2]
  // is blue and [0] is red.
  EXPECT_GT(top[2], top[0]) << "sky is blue";
}

TEST_F(Screenshot, ScenarioScreenshotsShowTheCurrentFrameAtTheDefaultHeadlessSize) {
  const std::string script = out.file("shots.scn");
  // The stream is a temporary that closes at the end of this statement, so the script is complete
  // on disk before the program reads it.
  std::ofstream(script) << "frames 1\nscreenshot " << out.file("a.png") << "\nmove Camera 0 40 0\nscreenshot "
                        << out.file("b.png") << "\n";
  std::string said;
  ASSERT_EQ(runShell(bayline("--scene demo_parking --script " + script), &said), 0) << said;
  Picture a = readPng(out.file("a.png")), b = readPng(out.file("b.png"));
  ASSERT_TRUE(a.valid() && b.valid());
  EXPECT_EQ(a.width, 1920);
  EXPECT_EQ(a.height, 1080);
  EXPECT_FALSE(blank(a));
  EXPECT_NE(a.rgba, b.rgba) << "the second shot sees the camera where the scenario moved it, with no frame between";
}

// Mid-level, with the HUD's sprites and text over the 3D scene: the GL context lost between two
// shots of one frame changes not a pixel. (The very first frame a run draws may differ from the
// next by a level in a few pixels, so the shot compared is the second.)
TEST_F(Screenshot, AContextLostMidLevelDrawsTheSameFrameAgain) {
  const std::string script = out.file("lose.scn");
  std::ofstream(script) << "set Menu.Park yes\nset Level_Park.selectedLeveL_park 0\nload free\nframes 30\n"
                        << "screenshot " << out.file("first.png") << "\nscreenshot " << out.file("before.png")
                        << "\napp lose-context\n"
                        << "screenshot " << out.file("after.png") << "\nframes 2\n";
  std::string said;
  ASSERT_EQ(runShell(bayline("--verbose --size 640x360 --script " + script), &said), 0) << said;
  Picture before = readPng(out.file("before.png")), after = readPng(out.file("after.png"));
  ASSERT_TRUE(before.valid() && after.valid());
  EXPECT_FALSE(blank(before));
  EXPECT_TRUE(before.rgba == after.rgba);
  EXPECT_NE(said.find("GL context lost and made again"), std::string::npos) << said;
  EXPECT_EQ(said.find("GL errors"), std::string::npos) << said;
}

TEST_F(Screenshot, AWrongTargetFailsNamingIt) {
  std::string said;
  const std::string png = out.file("no/such/folder/a.png");
  // Exit code 1 is a run that failed, 2 a command line that was refused.
  EXPECT_EQ(runShell(bayline("--headless --screenshot " + png), &said), 1);
  EXPECT_NE(said.find("screenshot failed: can't write " + png), std::string::npos) << said;
  EXPECT_EQ(runShell(bayline("--screenshot"), &said), 2);
  EXPECT_NE(said.find("--screenshot needs a value"), std::string::npos) << said;
}

TEST_F(Screenshot, WindowedRunUnderXvfbWritesFrameN) {
  if (runShell("command -v xvfb-run") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string png = out.file("window.png");
  // The virtual screen is larger than the 480 x 270 window, and -a picks a free display number.
  ASSERT_EQ(runShell("xvfb-run -a -s '-screen 0 1024x768x24' " +
                     bayline("--scene demo_parking --size 480x270 --frames 3 --screenshot " + png)),
            0);
  Picture p = readPng(png);
  ASSERT_TRUE(p.valid());
  EXPECT_EQ(p.width, 480);
  EXPECT_EQ(p.height, 270);
  EXPECT_FALSE(blank(p));
}

}  // namespace
}  // namespace bay::test
