// The SDL input backend, fed with synthetic SDL events as a window would deliver them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/core/access.h"
#include "engine/input/sdl_input.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

// Drives the SDL backend by pushing made-up events into SDL's queue and checking what the engine's
// Input then reports. Events wait in that queue until a read, so a test can stack several before
// one frame. Most steps close the previous frame with endFrame, let readInput turn queued events
// into touches, keys and text, then query input(). The tilt test runs whole world frames instead,
// because its result depends on elapsed time.
class SdlInputTest : public ::testing::Test {
protected:
  // SDL's event queue is shared by the whole process, so events a test left unread would otherwise
  // reach the next one.
  ~SdlInputTest() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

  // Positions are fractions of the window measured from the top left, as SDL reports fingers;
  // mouseButton takes pixels instead. SDL_PushEvent copies the event, so a local is enough.
  static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  static void mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  static void key(Uint32 type, SDL_Keycode k, bool repeat = false, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  }
  const Input& input() { return world.engine->input(); }
  // The touch list as the frame's handlers see it: run the input phase only.
  std::vector<Touch> touchesNextFrame() {
    // endFrame has to come first: it closes the old frame, so the phases readInput sets belong to
    // the new one.
    InputFeed(world.engine->input()).endFrame();
    sdl.readInput();
    return input().touches();
  }

  TestWorld world{nullptr, false, Subsystems::Options{.sdlInput = true}};
  // Bound from world, so it must stay declared after it: members are initialised in declaration
  // order.
  SdlInput& sdl = *world.subsystems->sdlInput();
};

TEST_F(SdlInputTest, FingersKeepTheirOwnIdentifiersAndPhases) {
  // One finger holds a pedal at the bottom right while another steers on the left.
  finger(SDL_FINGERDOWN, 501, 0.9f, 0.9f);
  finger(SDL_FINGERDOWN, 502, 0.1f, 0.8f);
  auto t = touchesNextFrame();
  ASSERT_EQ(t.size(), 2u);
  // SDL's 501 and 502 become 0 and 1, in the order the fingers went down.
  EXPECT_EQ(t[0].fingerId, 0);
  EXPECT_EQ(t[1].fingerId, 1);
  EXPECT_EQ(t[0].phase, TouchPhase::Began);
  EXPECT_NEAR(t[0].position.x, 0.9f * 1920, 0.5f);
  // SDL's y of 0.9 from the top becomes 0.1 from the bottom, or 108 of 1080 pixels.
  EXPECT_NEAR(t[0].position.y, 0.1f * 1080, 0.5f) << "origin at the bottom left";

  finger(SDL_FINGERMOTION, 502, 0.15f, 0.7f);
  t = touchesNextFrame();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(t[1].phase, TouchPhase::Moved);

  finger(SDL_FINGERUP, 501, 0.9f, 0.9f);
  t = touchesNextFrame();
  // A lifted finger stays listed for the one frame that reports Ended.
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].phase, TouchPhase::Ended);
  EXPECT_EQ(t[1].phase, TouchPhase::Stationary);

  finger(SDL_FINGERDOWN, 503, 0.5f, 0.5f);
  t = touchesNextFrame();
  ASSERT_EQ(t.size(), 2u);
  // List position is not the identifier: the older finger moves to the front, and the new one
  // follows it with the freed 0.
  EXPECT_EQ(t[0].fingerId, 1);
  EXPECT_EQ(t[1].fingerId, 0) << "a new finger takes the smallest free identifier";
  EXPECT_EQ(t[1].phase, TouchPhase::Began);
}

TEST_F(SdlInputTest, ATapWithinOneFrameIsBeganThenEndedNextFrame) {
  mouseButton(SDL_MOUSEBUTTONDOWN, 100, 1000);
  mouseButton(SDL_MOUSEBUTTONUP, 100, 1000);
  mouseButton(SDL_MOUSEBUTTONDOWN, 200, 1000);  // a double click: a second finger-down after
  // All three events are already queued, yet each frame shows one phase change: Began, Ended, then
  // Began at the second position.
  auto t = touchesNextFrame();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].phase, TouchPhase::Began);
  // Mouse pixels are flipped too: 1080 - 1000 = 80.
  EXPECT_EQ(t[0].position, Vec2(100, 80));
  t = touchesNextFrame();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].phase, TouchPhase::Ended);
  t = touchesNextFrame();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].phase, TouchPhase::Began);
  EXPECT_EQ(t[0].position.x, 200);
  EXPECT_TRUE(touchesNextFrame()[0].phase == TouchPhase::Stationary);

  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // The second press was never released, so there is still a touch to cancel.
  SDL_PushEvent(&lost);
  t = touchesNextFrame();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].phase, TouchPhase::Canceled) << "a window that loses focus lets go of every finger";
}

TEST_F(SdlInputTest, ThePhonesBackButtonIsEscape) {
  // By its key code, or by its scancode alone, as some phones send it.
  for (auto [sym, scancode] :
       {std::pair{SDLK_AC_BACK, SDL_SCANCODE_UNKNOWN}, std::pair{SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK}}) {
    SCOPED_TRACE(scancode);
    key(SDL_KEYDOWN, sym, false, scancode);
    InputFeed(world.engine->input()).endFrame();
    sdl.readInput();
    EXPECT_TRUE(input().keyDown(Key::Escape));
    // Releasing the key here lets the second pass see a fresh press.
    key(SDL_KEYUP, sym, false, scancode);
    InputFeed(world.engine->input()).endFrame();
    sdl.readInput();
    EXPECT_TRUE(input().keyUp(Key::Escape));
  }
}

TEST_F(SdlInputTest, KeysTextAndComposition) {
  key(SDL_KEYDOWN, SDLK_RETURN);
  key(SDL_KEYDOWN, SDLK_LCTRL);
  world.frames(0);
  sdl.readInput();
  EXPECT_TRUE(input().keyDown(Key::Return));
  EXPECT_TRUE(input().key(Key::LeftControl));
  InputFeed(world.engine->input()).endFrame();
  // Queued after endFrame, so the first press's keyDown is already over and only the repeat could
  // raise it again.
  key(SDL_KEYDOWN, SDLK_RETURN, true);
  sdl.readInput();
  EXPECT_FALSE(input().keyDown(Key::Return)) << "key repeat is no new press";
  EXPECT_TRUE(input().key(Key::Return));
  key(SDL_KEYUP, SDLK_RETURN);
  InputFeed(world.engine->input()).endFrame();
  sdl.readInput();
  EXPECT_FALSE(input().key(Key::Return));
  EXPECT_TRUE(input().keyUp(Key::Return));

  // Typing a Chinese plate through the input method: composition, then the committed text.
  world.engine->input().requestTextInput(true, Rect{10, 10, 300, 60});
  sdl.readInput();
  EXPECT_TRUE(SDL_IsTextInputActive());
  SDL_Event edit{};
  edit.type = SDL_TEXTEDITING;
  std::strcpy(edit.edit.text, "yue");
  SDL_PushEvent(&edit);
  InputFeed(world.engine->input()).endFrame();
  sdl.readInput();
  EXPECT_EQ(input().composition(), "yue");
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "粤");
  SDL_PushEvent(&text);
  key(SDL_KEYDOWN, SDLK_BACKSPACE);
  key(SDL_KEYDOWN, SDLK_BACKSPACE, true);
  InputFeed(world.engine->input()).endFrame();
  sdl.readInput();
  EXPECT_EQ(input().typedText(), "粤");
  // The committed text alone ends the composition; no empty editing event was sent.
  EXPECT_EQ(input().composition(), "");
  EXPECT_EQ(input().erasedChars(), 2) << "held Backspace erases on every repeat";
  world.engine->input().requestTextInput(false);
  InputFeed(world.engine->input()).endFrame();
  sdl.readInput();
  EXPECT_FALSE(SDL_IsTextInputActive());
  // Typed text lasts a single frame.
  EXPECT_EQ(input().typedText(), "");
}

TEST_F(SdlInputTest, ArrowKeysTiltTheDeviceOnTheDesktop) {
  world.frames(1);
  EXPECT_EQ(input().acceleration(), Vec3(0, -1, 0)) << "upright";
  key(SDL_KEYDOWN, SDLK_LEFT);
  world.frames(6, 0.05f);  // 0.3 s: past full tilt at 4 g per second
  // 4 g per second for 0.3 s would give 1.2, so the tilt is capped at 1.
  EXPECT_FLOAT_EQ(input().acceleration().x, -1.0f);
  key(SDL_KEYUP, SDLK_LEFT);
  world.frames(1, 0.125f);
  // 0.125 s at the same rate takes back 0.5, from -1 to -0.5.
  EXPECT_FLOAT_EQ(input().acceleration().x, -0.5f);
  EXPECT_NEAR(glm::length(input().acceleration()), 1.0f, 1e-5f) << "gravity stays 1 g";
  world.frames(1, 0.125f);
  // The second 0.5 lands on exactly zero, as these steps are exact in binary floating point.
  EXPECT_EQ(input().acceleration(), Vec3(0, -1, 0));
}

}  // namespace
}  // namespace bay::test
