// What the gameplay controls look like on screen, drawn offscreen: a pedal held by a key looks
// as it does under a finger, and only while held; and what the looks of the HUD and the garage
// say of content that names what there is not. With BAYLINE_LOOK_SHOTS naming a folder the
// frames are saved there as PNG files to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/access.h"
#include "engine/data/stb_images.h"
#include "engine/render/renderer.h"
#include "platform/ui.h"
#include "support/shipped_game.h"

namespace bay::test {
namespace {

constexpr Vec2 kScreen{1280, 720};

class ControlLooks : public ShippedGame {
protected:
  ControlLooks() : ShippedGame({.parts = {.renderer = Renderer::Options{glm::ivec2(kScreen)}, .ui = true}}) {
    renderer.settings().screenshotMsaa = 0;
    renderer.settings().fxaa = false;
  }

  void playPark() {
    InputFeed(world.engine->input()).setScreenSize(kScreen);
    session.mode = GameMode::Park;
    session.levels.park = 0;
    ASSERT_TRUE(world.engine->loadScene("free"));
    world.frames(2);
  }

  // One frame, read back; saved as NAME.png when asked for.
  const Picture& frame(const std::string& name) {
    world.engine->frame(1.0f / 60.0f);
    std::string why;
    EXPECT_TRUE(renderer.readFrame(picture, why)) << why;
    if (const char* dir = std::getenv("BAYLINE_LOOK_SHOTS")) {
      const auto bytes = StbImages().encodePng(picture);
      std::ofstream(std::string(dir) + "/" + name + ".png", std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    return picture;
  }

  Rect screenRect(const std::string& path) {
    Object* o = world.scene().find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->getComponent<UiRect>()->screenRect() : Rect{};
  }

  // The pixels of a screen rectangle (origin bottom left), top row first.
  std::vector<std::uint8_t> pixelsIn(Rect r) const {
    std::vector<std::uint8_t> out;
    for (int y = int(kScreen.y - r.y - r.h); y < int(kScreen.y - r.y); ++y)
      for (int x = int(r.x); x < int(r.x + r.w); ++x)
        for (int c = 0; c < 3; ++c) out.push_back(picture.rgba[(std::size_t(y) * picture.width + x) * 4 + c]);
    return out;
  }

  Renderer& renderer = *world.subsystems->renderer();
  Picture picture;
};

// The share of two same-sized pixel lists that differ by more than a little.
double differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i + 2 < a.size(); i += 3)
    if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 24) ++n;
  return a.empty() ? 0.0 : double(n) / double(a.size() / 3);
}

TEST_F(ControlLooks, AControlHeldByAKeyLooksAsUnderAFingerAndOnlyWhileHeld) {
  struct Case {
    const char* control;
    Key key;
  } cases[] = {{"Canvas/Control/Gas", Key::W},
               {"Canvas/Control/Brake", Key::S},
               {"Canvas/Control/Handbrake", Key::Space}};
  playPark();
  InputFeed feed(world.engine->input());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    const Rect r = screenRect(c.control);
    frame("released");
    const auto released = pixelsIn(r);

    feed.setKey(c.key, true);
    frame(std::string("key_") + c.control[std::string(c.control).rfind('/') + 1]);
    const auto byKey = pixelsIn(r);
    feed.setKey(c.key, false);
    frame("let_go");
    EXPECT_LT(differing(pixelsIn(r), released), 0.01) << "back as it was once the key is up";

    feed.setTouch({7, TouchPhase::Began, r.center()});
    frame("finger");
    const auto byFinger = pixelsIn(r);
    feed.setTouch({7, TouchPhase::Ended, r.center()});
    frame("lifted");

    EXPECT_GT(differing(byFinger, released), 0.15) << "a finger on it presses it";
    EXPECT_LT(differing(byKey, byFinger), 0.01) << "the key shows the same pressed look";
  }
}

// Content that names a control, signal, stored key or part there is none of is told so, naming
// the object and the name, and the rest of the scene loads.
class LookContent : public ShippedGame {
protected:
  LookContent() : ShippedGame({.ownScenes = true}) {}
};

TEST_F(LookContent, ANameThatIsNoneOfItsChoicesIsLoggedWithItsObject) {
  world.writeScene("looks", R"({"objects": [
      {"name": "Clutch", "components": [{"type": "HeldControlLook", "control": "clutch"}]},
      {"name": "Fog", "components": [{"type": "SignalButtonLight", "signal": "fog"}]},
      {"name": "Coins", "components": [{"type": "ChoiceMark", "key": "coins"}]},
      {"name": "Hubcap", "components": [{"type": "RawImage"}, {"type": "PartPicture", "part": "hubcap"}]},
      {"name": "Rim", "components": [{"type": "RawImage"}, {"type": "PartPicture", "part": "wheel", "style": 40}]}]})");
  ASSERT_TRUE(world.engine->loadScene("looks"));
  world.frames(1);
  for (const char* line : {"HeldControlLook on Clutch: no control called \"clutch\"",
                           "SignalButtonLight on Fog: no signal called \"fog\"",
                           "ChoiceMark on Coins: \"coins\" is not a garage choice's key",
                           "PartPicture on Hubcap: no part called \"hubcap\"",
                           "PartPicture on Rim: wheel style 40 is not one of its 11"})
    EXPECT_TRUE(world.logged(line)) << line;
}

}  // namespace
}  // namespace bay::test
