// The main menu: settings stored at once, panels sliding between their places, the quit flow.
#include <gtest/gtest.h>

#include "engine/host/engine.h"
#include "menu/main_menu.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/store.h"
#include "publisher/ad_show.h"
#include "support/shipped_game.h"

namespace bay::test {
namespace {

// Opens a small menu scene, calls the operations its buttons stand for and checks positions,
// stored settings and the requests sent to the publisher. The Menu component finds its panels,
// scheme boxes and ticks by the paths given here, so a renamed object must be renamed in both
// places. Settings can be checked right after the call, but movement needs frames: at 60 a second
// a slide is over within 61. Quit and video answers also arrive in a later frame, through AdShow,
// and need a receiver in the scene.
constexpr const char* kMenuScene = R"({"objects": [
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "left", "position": [-2000, 0, 0], "components": [{"type": "UiRect"}]},
    {"name": "centre", "position": [0, 0, 0], "components": [{"type": "UiRect"}]},
    {"name": "right", "position": [2000, 0, 0], "components": [{"type": "UiRect"}]},
    {"name": "main", "position": [0, 0, 0]},
    {"name": "modes", "position": [2000, 0, 0]},
    {"name": "quit", "position": [2000, 0, 0]},
    {"name": "k0", "position": [-300, 100, 0], "components": [{"type": "UiRect"}]},
    {"name": "k1", "position": [-100, 100, 0], "components": [{"type": "UiRect"}]},
    {"name": "k2", "position": [100, 100, 0], "components": [{"type": "UiRect"}]},
    {"name": "k3", "position": [300, 100, 0], "components": [{"type": "UiRect"}]},
    {"name": "frame", "position": [0, -500, 0]},
    {"name": "tick"},
    {"name": "scaleTick"},
    {"name": "volume", "components": [{"type": "Slider", "onValueChanged": "Menu/Menu.Slider_sound"}]}]},
  {"name": "Menu", "components": [{"type": "Menu", "ana_menu": "UI/main", "modes": "UI/modes", "confirmation": "UI/quit",
    "konum": ["UI/left", "UI/centre", "UI/right"], "kutu": ["UI/k0", "UI/k1", "UI/k2", "UI/k3"],
    "kutu_": "UI/frame", "gearTick": "UI/tick", "autoScaleTick": "UI/scaleTick", "sound": "UI/volume"}]}]})";

class MainMenuTest : public ShippedGame {
protected:
  MainMenuTest() : ShippedGame({.ownScenes = true}) { world.writeScene("menu", kMenuScene); }
  // The service's answers reach the game through its receiver, which the shipped menu carries.
  void carryReceiver() {
    // The first '[' opens the "objects" list, so the receiver goes in as its first entry and the
    // trailing comma joins it to the rest. Call this before open(), which loads what was written
    // last.
    std::string scene = kMenuScene;
    scene.insert(scene.find('[') + 1, R"({"name": "AdReceiver", "components": [{"type": "AdReceiver"}]},)");
    world.writeScene("menu", scene);
  }
  // The menu pointer belongs to the scene loaded here and is no longer valid once another scene is
  // loaded.
  void open() {
    ASSERT_TRUE(world.engine->loadScene("menu"));
    world.frames(1);
    menu = world.scene().find("Menu")->getComponent<MainMenu>();
  }
  Vec3 at(const char* path) { return world.scene().findPath(path)->transform().localPosition(); }
  bool shown(const char* path) { return world.scene().findPath(path)->activeSelf(); }
  MainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, AFreshStoreShowsTheDefaults) {
  // A level left over from earlier play, so the -1 checked at the end shows that opening the menu
  // clears it.
  session.levels.park = 3;
  open();
  // The frame starts at (0, -500, 0), away from all four boxes, so it has to travel before its
  // place can be checked.
  world.frames(61);
  EXPECT_FALSE(shown("UI/tick"));
  EXPECT_FLOAT_EQ(menu->sound->value(), 0.5f);
  EXPECT_FLOAT_EQ(world.engine->audio().masterVolume(), 0.5f) << "the slider's change handler sets the listener";
  EXPECT_EQ(at("UI/frame"), Vec3(-300, 100, 0)) << "the frame glides to the first scheme";
  EXPECT_EQ(session.levels.park, -1);
}

TEST_F(MainMenuTest, SettingsAreStoredTheMomentTheyChange) {
  world.store->setInt("control", 7);  // not a scheme: the first place is shown
  open();
  world.frames(61);
  EXPECT_EQ(at("UI/frame"), Vec3(-300, 100, 0));
  menu->Tilt();
  // The choice is stored before any frame runs. 3 is the index of "k3" in "kutu", whose place
  // (300, 100, 0) the frame reaches after the slide.
  EXPECT_EQ(world.store->getInt("control"), 3);
  world.frames(61);
  EXPECT_EQ(at("UI/frame"), Vec3(300, 100, 0));

  // Each call flips the setting: 0 to 1 shows the tick, 1 to 0 hides it, both without waiting for
  // a frame.
  menu->ManuelGear();
  EXPECT_EQ(world.store->getInt("manuelGear"), 1);
  EXPECT_TRUE(shown("UI/tick"));
  menu->ManuelGear();
  EXPECT_EQ(world.store->getInt("manuelGear"), 0);
  EXPECT_FALSE(shown("UI/tick"));

  // Setting the value runs the slider's onValueChanged, Menu.Slider_sound, and that handler both
  // stores the volume and applies it.
  menu->sound->setValue(0.8f);
  EXPECT_FLOAT_EQ(world.store->getFloat("sound"), 0.8f);
  EXPECT_FLOAT_EQ(world.engine->audio().masterVolume(), 0.8f);
}

// The automatic resolution: the phone's default until chosen, then the stored choice, which the
// renderer reads under the same key.
TEST_F(MainMenuTest, TheAutomaticResolutionIsStoredAndShown) {
  struct Case {
    const char* what;
    int stored;  // -1: nothing stored
    bool shownAtStart;
  };
  const Case cases[] = {{"a fresh store shows the platform's default", -1, kAutoRenderScaleDefault != 0},
                        {"stored on", 1, true},
                        {"stored off", 0, false}};
  for (const Case& c : cases) {
    // The cases share one store, and the one before leaves a value behind, so "nothing stored" has
    // to be made by deleting the key.
    if (c.stored < 0)
      world.store->deleteKey(kAutoRenderScaleKey);
    else
      world.store->setInt(kAutoRenderScaleKey, c.stored);
    open();
    EXPECT_EQ(shown("UI/scaleTick"), c.shownAtStart) << c.what;
    menu->AutoScale();
    // The fallback of -1 keeps a missing key from passing as a stored 0. Starting from off, the
    // first call stores 1 and the second stores 0 again; starting from on, it is the other way
    // round.
    EXPECT_EQ(world.store->getInt(kAutoRenderScaleKey, -1), c.shownAtStart ? 0 : 1) << c.what;
    EXPECT_EQ(shown("UI/scaleTick"), !c.shownAtStart) << c.what;
    menu->AutoScale();
    EXPECT_EQ(world.store->getInt(kAutoRenderScaleKey, -1), c.shownAtStart ? 1 : 0) << c.what;
    EXPECT_EQ(shown("UI/scaleTick"), c.shownAtStart) << c.what;
  }
}

TEST_F(MainMenuTest, PanelsSlideForwardAndBack) {
  open();
  menu->Play();
  // 30 frames are half of the slide and the next 31 finish it. The check between them would fail
  // if the panel jumped straight to its place.
  world.frames(30);
  EXPECT_GT(at("UI/main").x, -2000.0f) << "still on its way after half a second";
  world.frames(31);
  EXPECT_EQ(at("UI/main"), Vec3(-2000, 0, 0));
  EXPECT_EQ(at("UI/modes"), Vec3(0, 0, 0));
  menu->Modes_back();
  world.frames(61);
  EXPECT_EQ(at("UI/main"), Vec3(0, 0, 0));
  EXPECT_EQ(at("UI/modes"), Vec3(2000, 0, 0));
  // The whole list is compared, so this also shows that opening the menu sent no request. Play
  // sends 105 and going back sends 106.
  EXPECT_EQ(world.requests(), (std::vector<std::string>{"ADShowNative 105", "ADShowNative 106"}));
}

TEST_F(MainMenuTest, QuitAsksTheServiceWhoShowsTheConfirmation) {
  carryReceiver();
  open();
  // The menu doesn't open its confirmation directly: it first asks for the channel's answer, which
  // comes back through the receiver added above.
  menu->OriantationQuit();
  world.frames(62);  // the answer comes in the next frame, then the slide
  EXPECT_EQ(at("UI/quit"), Vec3(0, 0, 0));
  menu->NoSelect();
  world.frames(61);
  EXPECT_EQ(at("UI/quit"), Vec3(-2000, 0, 0)) << "a dismissed confirmation waits on the left";
  EXPECT_EQ(at("UI/main"), Vec3(0, 0, 0));

  // With showExit false the service takes over quitting. The game sends "ADShowQuit " with an
  // empty argument and must not slide in its own panel, so the count of 101 stays at the one from
  // the first round.
  world.engine->publisher().setChannelInfo(R"({"channelName": "x", "showExit": false})");
  menu->OriantationQuit();
  world.frames(2);
  auto r = world.requests();
  EXPECT_EQ(r.back(), "ADShowQuit ");
  EXPECT_EQ(std::count(r.begin(), r.end(), "ADShowNative 101"), 1) << "the game's own confirmation opened once";
  EXPECT_TRUE(world.engine->publisher().quitRequested());
}

TEST_F(MainMenuTest, AnAnswerThatComesAfterTheMenuWentCallsNothing) {
  // A phone's service may answer at any time; here the menu's scene is gone before it does.
  world.writeScene("level_park", R"({"objects": []})");
  // The video would be answered as watched. If the callback still ran, rewarded would turn true,
  // so its staying false proves that the callback was dropped.
  world.engine->publisher().setRewardAnswer(true);
  carryReceiver();
  open();
  menu->OriantationQuit();
  bool rewarded = false;
  AdShow::AdVideo("unlock", [&rewarded](bool watched) { rewarded = watched; });
  // Without both questions open at this point, the checks after the load would pass without
  // testing anything.
  ASSERT_TRUE(AdShow::channelPending() && AdShow::videoPending());
  ASSERT_TRUE(world.engine->loadScene("level_park"));
  EXPECT_FALSE(AdShow::channelPending() || AdShow::videoPending()) << "dropped with the scene that left them";
  world.frames(2);  // both answers arrive
  auto r = world.requests();
  EXPECT_EQ(std::count(r.begin(), r.end(), "ADShowNative 101"), 0) << "the quit confirmation of a menu that is gone";
  EXPECT_FALSE(rewarded);

  // The next menu's quit flow works as before.
  ASSERT_TRUE(world.engine->loadScene("menu"));
  world.frames(1);
  // The menu member still points into the scene that was unloaded, so the component is looked up
  // again.
  world.scene().find("Menu")->getComponent<MainMenu>()->OriantationQuit();
  world.frames(62);
  EXPECT_EQ(at("UI/quit"), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace bay::test
