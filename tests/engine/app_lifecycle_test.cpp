// The system's app events, pushed as SDL's own: going to the background lets go of everything
// held and silences the sound under the game's own pause; low memory and the end reach the
// renderer and the settings store.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/audio/openal_audio.h"
#include "engine/core/access.h"
#include "engine/input/app_lifecycle.h"
#include "engine/store/sqlite_store.h"
#include "support/signal.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

// Feeds the engine app events through SDL's own queue and checks what the input, the sound and the
// settings store make of them. A test pushes the events first, and they take effect when the
// fixture runs the input phase by itself or the world runs a whole frame. The event queue belongs
// to the process, not to a test's world, so the fixture empties it when it goes.
void push(std::initializer_list<Uint32> types) {
  for (Uint32 type : types) {
    SDL_Event e{};
    e.type = type;
    // SDL_PushEvent answers 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error. A failed assert leaves this helper, not the test that called it.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
}
// Both events of the move are sent, so a handler that counted each of them would report the change
// twice.
void toBackground() { push({SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}); }
void toForeground() { push({SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}); }

class AppLifecycleTest : public ::testing::Test {
protected:
  ~AppLifecycleTest() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
  // The input phase only, as the frame's handlers would find it.
  void readInput() {
    // The last frame is closed before the events are read, so one-frame states seen afterwards
    // belong to this read.
    InputFeed(world.engine->input()).endFrame();
    world.subsystems->lifecycle().readInput();
  }
  const Input& input() { return world.engine->input(); }

  TestWorld world{nullptr, true};
};

TEST_F(AppLifecycleTest, GoingToTheBackgroundLetsGoOfEverythingHeldInThatFrame) {
  InputFeed feed(world.engine->input());
  feed.setKey(Key::W, true);
  feed.setGamepadConnected(true);
  feed.setGamepadButton(GamepadButton::A, true);
  feed.setGamepadAxis(GamepadAxis::RightTrigger, 1.0f);
  feed.setTouch({3, TouchPhase::Began, Vec2(1800, 100)});
  readInput();
  EXPECT_FALSE(input().wentToBackground());

  toBackground();
  readInput();
  EXPECT_TRUE(input().wentToBackground()) << "once, however many of the events came";
  EXPECT_TRUE(world.subsystems->lifecycle().inBackground());
  EXPECT_TRUE(input().keyUp(Key::W));
  EXPECT_FALSE(input().key(Key::W));
  EXPECT_FALSE(input().gamepadButton(GamepadButton::A));
  EXPECT_EQ(input().gamepadAxis(GamepadAxis::RightTrigger), 0.0f);
  // The cancelled touch stays readable for this one frame, so a handler can drop its drag; the
  // next read finds it gone.
  ASSERT_NE(input().touch(3), nullptr);
  EXPECT_EQ(input().touch(3)->phase, TouchPhase::Canceled);

  readInput();
  EXPECT_FALSE(input().wentToBackground());
  EXPECT_EQ(input().touch(3), nullptr);
  toForeground();
  readInput();
  EXPECT_FALSE(world.subsystems->lifecycle().inBackground());
  EXPECT_TRUE(world.logged("app: back in the foreground"));
}

TEST_F(AppLifecycleTest, TheSoundIsSilentInTheBackgroundUnderTheGamesOwnPause) {
  auto al = OpenAlAudio::openLoopback(world.log);
  if (!al) GTEST_SKIP() << "OpenAL has no loopback device here";
  // The world takes ownership through the move below, so this plain pointer is how the test still
  // reaches the device.
  OpenAlAudio* audio = al.get();
  AudioClip tone;
  // One second holds 440 whole waves, so the loop joins without a jump. At amplitude 0.5 the
  // tone's own RMS is about 0.35, well above the 0.1 the checks ask for.
  for (int i = 0; i < 44100; ++i) tone.samples.push_back(float(0.5 * std::sin(2 * M_PI * 440 * i / 44100.0)));
  audio->addClip("tone", tone);
  world.subsystems->useSound(std::move(al));
  world.writeScene("a", R"({"objects": [{"name": "Music", "components": [
      {"type": "AudioSource", "clip": "tone", "loop": true, "playOnStart": true}]}]})");
  ASSERT_TRUE(world.engine->loadScene("a"));
  auto listen = [audio] {
    // Two floats a frame, for stereo. The first 512 frames are thrown away, so the measurement
    // leaves out what is rendered right after a change.
    std::vector<float> warm(2 * 512), out(2 * 4096);
    audio->render(warm.data(), 512);
    audio->render(out.data(), 4096);
    return rms(out);
  };
  world.frames(1);
  ASSERT_GT(listen(), 0.1);

  // Away and back, with the game's own pause (its pause menu) taken and left in between.
  struct Case {
    bool pausedByGameWhileAway;
    bool audibleWhenBack;
  };
  // Two separate reasons for silence are told apart. In the second case the game pauses while
  // away, so coming back lifts the suspension but the sound waits for setPaused(false).
  for (Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.pausedByGameWhileAway);
    toBackground();
    world.frames(1);
    EXPECT_TRUE(audio->suspended());
    EXPECT_EQ(listen(), 0.0);
    world.engine->audio().setPaused(c.pausedByGameWhileAway);
    EXPECT_EQ(listen(), 0.0) << "the game's own pause does not bring the sound back while away";
    toForeground();
    world.frames(1);
    EXPECT_FALSE(audio->suspended());
    EXPECT_EQ(listen() > 0.1, c.audibleWhenBack);
    world.engine->audio().setPaused(false);
    EXPECT_GT(listen(), 0.1);
  }
}

TEST_F(AppLifecycleTest, TheEndPutsEverySettingInTheFileAndClosesIt) {
  auto* store = dynamic_cast<SqliteStore*>(world.store.get());
  ASSERT_NE(store, nullptr);
  store->setInt("coins", 250);
  // With write-ahead logging SQLite keeps fresh changes in this side file. A clean close of the
  // last connection moves them into the database and deletes it, which is what its absence proves
  // below.
  ASSERT_TRUE(std::filesystem::exists(store->path() + "-wal"));
  push({SDL_APP_LOWMEMORY, SDL_APP_TERMINATING});
  world.frames(1);
  EXPECT_TRUE(store->closed());
  EXPECT_FALSE(std::filesystem::exists(store->path() + "-wal"));
  EXPECT_TRUE(world.logged("app: the system is short of memory"));
  EXPECT_EQ(store->getInt("coins"), 250) << "a later read opens the file again";
}

}  // namespace
}  // namespace bay::test
