// Once on the GPU, meshes and textures that can be made again let their CPU copies go; a new GL
// context (a window opened, or the phone's context lost) still draws the same picture.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/host/engine.h"
#include "engine/render/offscreen_target.h"
#include "platform/component.h"
#include "platform/render.h"
#include "support/render_probe.h"

namespace bay::test {
namespace {

// Text on the 2D canvas, so the flat glyph pages take part as well as the 3D label's.
class CanvasText : public Component {
public:
  static Canvas2D* canvas;
  static void describe(Describe<CanvasText>&) {}
  void onImmediateDraw() override { canvas->drawText("Park 1", {20, 20}, 40, Color(1, 1, 1, 1)); }
};
Canvas2D* CanvasText::canvas = nullptr;

const char* kScene = R"({"objects": [
  {"name": "Camera", "position": [0, 3, -9], "rotation": [12, 0, 0], "components": [{"type": "Camera"}]},
  {"name": "Sun", "rotation": [40, 125, 0], "components": [{"type": "Light"}]},
  {"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": "box", "size": [40, 0.1, 40],
    "texture": "asphalt", "worldMapped": true, "tiling": [0.2, 0.2]}]},
  {"name": "Block", "position": [-2, 1, 2], "components": [{"type": "MeshRenderer", "mesh": "rounded_box",
    "size": [2, 2, 2], "color": "#D04030", "texture": "concrete"}]},
  {"name": "Drum", "position": [2, 1, 1], "components": [{"type": "MeshRenderer", "mesh": "cylinder",
    "segments": 40, "color": "#3070D0"}]},
  {"name": "Sign", "position": [0, 2.6, 0], "components": [{"type": "TextLabel3D", "text": "BL 2048",
    "characterSize": 0.2, "color": "#1A1A1F"}]},
  {"name": "Text", "components": [{"type": "CanvasText"}]}
]})";

TEST(GpuCopies, MeshesAndTexturesLetTheirCpuCopiesGoAndDrawTheSameInANewContext) {
  RenderProbe probe({320, 180}, [](Registry& r) { r.component<CanvasText>("CanvasText"); });
  CanvasText::canvas = &probe.renderer.canvas();
  ASSERT_TRUE(probe.load(kScene)) << probe.error();
  const Picture first = probe.frame();
  ASSERT_FALSE(probe.blank()) << probe.error();

  // Every mesh drawn is on the GPU alone, its parts and size still known.
  int uploaded = 0;
  probe.renderer.meshes().forEach([&](MeshAsset& m) {
    if (!m.gpu) return;
    ++uploaded;
    EXPECT_FALSE(m.holdsData()) << m.key;
    EXPECT_GT(m.indexCount, 0u) << m.key;
    EXPECT_FALSE(m.data.submeshes.empty()) << m.key;
  });
  EXPECT_GE(uploaded, 3);

  // The procedural textures are made again if need be; the glyph pages keep a byte a pixel.
  TextureStore& textures = probe.renderer.textures();
  for (const char* name : {"asphalt", "concrete"}) EXPECT_FALSE(textures.holdsPixels(textures.named(name))) << name;
  FontLibrary& fonts = probe.renderer.fonts();
  ASSERT_TRUE(fonts.available());
  std::set<TextureId> pages;
  for (bool distant : {false, true})
    for (const PlacedGlyph& g : fonts.layout(distant ? "BL 2048" : "Park 1", 40, nullptr, distant))
      pages.insert(g.glyph->page);
  for (TextureId page : pages) EXPECT_TRUE(textures.holdsPixels(page));
  std::size_t pageBytes = 0;
  for (TextureId page : pages) pageBytes += std::size_t(textures.size(page).x) * textures.size(page).y;
  EXPECT_EQ(textures.memory().cpuBytes, pageBytes) << "only the glyph pages are held, at one byte a pixel";

  EXPECT_EQ(probe.frame().rgba, first.rgba) << "the next frame draws from the GPU copies alone";

  // A new context: everything is uploaded again, made again where the CPU copy went.
  std::string error;
  auto other = OffscreenTarget::create({320, 180}, error);
  ASSERT_TRUE(other) << error;
  probe.renderer.setWindow(other.get());
  const Picture& again = probe.frame();
  probe.renderer.setWindow(nullptr);
  ASSERT_EQ(again.width, first.width);
  ASSERT_EQ(again.height, first.height);
  int differing = 0;
  for (std::size_t i = 0; i < first.rgba.size(); ++i) differing += first.rgba[i] != again.rgba[i];
  EXPECT_EQ(differing, 0) << probe.error();

  // A change to part of a texture that let its pixels go makes the rest again first, and keeps
  // them from then on.
  const TextureId asphalt = textures.named("asphalt");
  const std::size_t before = textures.memory().cpuBytes;
  const std::uint8_t dot[4] = {0, 0, 0, 255};
  textures.update(asphalt, 3, 3, 1, 1, dot);
  EXPECT_TRUE(textures.holdsPixels(asphalt));
  EXPECT_EQ(textures.memory().cpuBytes - before, std::size_t(textures.size(asphalt).x) * textures.size(asphalt).y * 4);
  probe.frame();
  EXPECT_TRUE(textures.holdsPixels(asphalt));
  EXPECT_FALSE(probe.blank()) << probe.error();
}

// The context lost outright, as a phone may lose it: no chance to free anything in the old one.
// What was on the GPU is made again from the CPU copies and the recipes, and the frame after
// the loss is the frame before it, pixel for pixel.
TEST(GpuCopies, ALostContextIsMadeAgainAndTheNextFrameIsTheLastOne) {
  RenderProbe probe({320, 180}, [](Registry& r) { r.component<CanvasText>("CanvasText"); });
  CanvasText::canvas = &probe.renderer.canvas();
  ASSERT_TRUE(probe.load(kScene)) << probe.error();
  probe.frame();
  const Picture before = probe.frame();
  ASSERT_FALSE(probe.blank());

  for (int loss = 0; loss < 2; ++loss) {
    SCOPED_TRACE(loss);
    std::string error;
    ASSERT_TRUE(probe.renderer.loseContext(error)) << error;
    int onGpu = 0;
    probe.renderer.meshes().forEach([&](MeshAsset& m) { onGpu += m.gpu != nullptr; });
    EXPECT_EQ(onGpu, 0) << "every mesh forgets its buffers";
    EXPECT_EQ(probe.renderer.textures().memory().gpuBytes, 0u) << "and every texture its GL copy";
    const Picture& after = probe.frame();
    ASSERT_EQ(after.rgba.size(), before.rgba.size());
    int differing = 0;
    for (std::size_t i = 0; i < before.rgba.size(); ++i) differing += before.rgba[i] != after.rgba[i];
    EXPECT_EQ(differing, 0);
  }
  EXPECT_FALSE(probe.world.logged("GL errors")) << "no name of the lost context reaches the new one";
}

}  // namespace
}  // namespace bay::test
