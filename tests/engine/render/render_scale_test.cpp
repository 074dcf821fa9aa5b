// The automatic render scale's decisions from sequences of frame times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/render_scale.h"
#include "engine/render/renderer.h"
#include "platform/render.h"
#include "platform/store.h"
#include "support/test_world.h"

namespace bay {
namespace {

struct Stretch {
  double ms;
  int frames;
};

struct Case {
  const char* what;
  std::vector<Stretch> frames;
  float lowest, highest;  // the scale never leaves these while it runs
  float end;              // where it ends
  double endFps;          // the frame rate it ends holding
};

TEST(RenderScale, DecidesFromFrameTimes) {
  const double fast = 8.0, onTime = 16.6, slow = 25.0, verySlow = 60.0;
  const Case cases[] = {
      {"fast frames keep full scale", {{fast, 2000}}, 1.0f, 1.0f, 1.0f, 60},
      {"frames on time (vsync) keep full scale", {{onTime, 2000}}, 1.0f, 1.0f, 1.0f, 60},
      {"slow frames step down at once", {{slow, 15}}, 0.9f, 1.0f, 0.9f, 60},
      {"slow frames step down to the floor within a second", {{slow, 75}}, 0.5f, 1.0f, 0.5f, 60},
      {"one long frame in ten changes nothing",
       {{onTime, 9}, {verySlow, 1}, {onTime, 9}, {verySlow, 1}, {onTime, 9}, {verySlow, 1}, {onTime, 100}},
       1.0f,
       1.0f,
       1.0f,
       60},
      {"after slow frames it climbs back slowly once they are on time",
       {{slow, 30}, {onTime, 2000}},
       0.8f,
       1.0f,
       1.0f,
       60},
      {"it waits for a long run on time before climbing", {{slow, 15}, {onTime, 100}}, 0.9f, 1.0f, 0.9f, 60},
      {"a weak device too slow at the floor is held to 30 fps", {{verySlow, 400}, {30.0, 100}}, 0.5f, 1.0f, 0.5f, 30},
  };
  for (const Case& c : cases) {
    RenderScaleController rsc;
    float lowest = 1.0f, highest = 0.0f;
    for (const Stretch& r : c.frames)
      for (int i = 0; i < r.frames; ++i) {
        float s = rsc.update(r.ms);
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
      }
    EXPECT_NEAR(lowest, c.lowest, 1e-4) << c.what;
    EXPECT_NEAR(highest, c.highest, 1e-4) << c.what;
    EXPECT_NEAR(rsc.scale(), c.end, 1e-4) << c.what;
    EXPECT_EQ(rsc.targetFps(), c.endFps) << c.what;
  }
}

// A GPU that holds 60 fps at 0.8 but not at 0.85: the frame time follows the pixel count. The
// scale settles at 0.8 and tries 0.85 ever more rarely instead of swinging.
TEST(RenderScale, SettlesWhereTheFrameRateHoldsAndProbesAboveItEverLessOften) {
  RenderScaleController rsc;
  auto frameMs = [](float scale) { return 28.0 * double(scale * scale); };  // 0.8: 17.9 ms, 0.85: 20.2 ms
  float s = 1.0f;
  std::vector<int> probes;  // frames at which it tried 0.85
  for (int frame = 0; frame < 6000; ++frame) {
    float before = s;
    s = rsc.update(frameMs(s) + (frame % 7 == 0 ? 1.0 : 0.0));
    if (s > before + 1e-4f && s > 0.84f) probes.push_back(frame);
    if (frame > 300) {
      ASSERT_GE(s, 0.79f) << "frame " << frame;
      ASSERT_LE(s, 0.86f) << "frame " << frame;
    }
  }
  ASSERT_GE(probes.size(), 3u);
  EXPECT_LE(probes.size(), 12u) << "it keeps trying the scale that is too much";
  EXPECT_GT(probes.back() - probes[probes.size() - 2], probes[1] - probes[0]) << "the waits grow";
  EXPECT_NEAR(rsc.scale(), 0.8f, 0.051f);
  EXPECT_EQ(rsc.targetFps(), 60);
}

TEST(RenderScale, ResetReturnsToFullScaleAndTheFastTarget) {
  RenderScaleController rsc;
  for (int i = 0; i < 500; ++i) rsc.update(80.0);
  ASSERT_EQ(rsc.targetFps(), 30);
  ASSERT_NEAR(rsc.scale(), 0.5f, 1e-4);
  rsc.reset();
  EXPECT_EQ(rsc.scale(), 1.0f);
  EXPECT_EQ(rsc.targetFps(), 60);
}

// The settings store's switch turns it on and off in a running renderer, and the 3D pass is drawn
// at the scale it picks.
TEST(RenderScale, TheStoredSettingIsAppliedToTheRenderer) {
  test::TestWorld world(nullptr, true, Subsystems::Options{.renderer = Renderer::Options{{320, 180}}});
  Renderer& renderer = *world.subsystems->renderer();
  renderer.settings().screenshotMsaa = 0;
  world.writeScene("box",
                   R"({"objects": [{"name": "Camera", "position": [0, 1, -6], "components": [{"type": "Camera"}]},
      {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "box"}]}]})");
  ASSERT_TRUE(world.engine->loadScene("box"));
  Picture shot;
  std::string error;
  auto draw = [&] {
    world.frames(31);  // the store is read every half second
    EXPECT_TRUE(renderer.readFrame(shot, error)) << error;
    return renderer.stats().renderScale;
  };
  EXPECT_EQ(renderer.settings().autoScale, kAutoRenderScaleDefault != 0) << "without a stored choice, the default";

  world.store->setInt(kAutoRenderScaleKey, 1);
  draw();
  ASSERT_TRUE(renderer.settings().autoScale);
  for (int i = 0; i < 30; ++i) renderer.autoScale().update(40.0);  // as if the frames ran slow
  const float lowered = renderer.autoScale().scale();
  ASSERT_LT(lowered, 0.85f);
  EXPECT_NEAR(draw(), lowered, 0.02f) << "the 3D pass is drawn at the controller's scale";

  world.store->setInt(kAutoRenderScaleKey, 0);
  EXPECT_FLOAT_EQ(draw(), 1.0f) << "turned off: the set scale again";
  EXPECT_FALSE(renderer.settings().autoScale);
}

}  // namespace
}  // namespace bay
