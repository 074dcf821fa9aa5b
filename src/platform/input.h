// Input state of the current frame: keys, touches, device acceleration, the gamepad and typed
// text. The platform's input backend (or a scenario) fills it before the frame's handlers run.
// On the desktop the mouse is a finger, and the arrow keys or a gamepad's left stick tilt the
// device, so every control of the phone can be played there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/rect.h"
#include "platform/safe_area.h"

namespace bay {

enum class Key {
  Unknown,
  Return,
  Space,
  Escape,
  Backspace,
  Tab,
  Up,
  Down,
  Left,
  Right,
  LeftControl,
  RightControl,
  LeftShift,
  RightShift,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  F1,
  F11,
  Count
};
// "Return", "Space", "C", "LeftControl", ...; Key::Unknown for a name it doesn't know.
Key keyFromName(std::string_view name);
std::string_view keyName(Key key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

enum class GamepadButton {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count
};
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0.0f};  // pixels, origin at the bottom left of the screen
};

class Input {
public:
  bool key(Key k) const { return held_[int(k)]; }      // held now
  bool keyDown(Key k) const { return down_[int(k)]; }  // went down this frame
  bool keyUp(Key k) const { return up_[int(k)]; }      // went up this frame
  // Every finger on the screen this frame, each with its own identifier (the smallest one free
  // when it touched down) and phase. A finger that ended is listed in its Ended frame only.
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* touch(int fingerId) const;
  // Device acceleration in g in screen axes (x right, y up, z out of the screen), gravity
  // included: upright in landscape (0, -1, 0); tilted to the left x goes towards -1.
  Vec3 acceleration() const { return acceleration_; }
  Vec2 screenSize() const { return screenSize_; }  // pixels
  // The part of the screen touch targets keep to (platform/safe_area.h), pixels from the bottom
  // left; the whole screen where the platform names no insets.
  Rect safeArea() const { return safeAreaOf(screenSize_, insets_); }
  SafeAreaInsets safeAreaInsets() const { return insets_; }
  // The screen's pixels per inch, and the smallest side a touch target may have there.
  float dpi() const { return dpi_; }
  float minTouchPixels() const { return bay::minTouchPixels(dpi_); }

  bool gamepadConnected() const { return gamepadConnected_; }
  bool gamepadButton(GamepadButton b) const { return padHeld_[int(b)]; }
  bool gamepadButtonDown(GamepadButton b) const { return padDown_[int(b)]; }  // this frame
  // Sticks -1..1 (y up is positive), triggers 0..1; a small dead zone reads 0.
  float gamepadAxis(GamepadAxis a) const { return padAxes_[int(a)]; }

  // Text the player typed this frame (UTF-8, after the input method composed it), characters
  // erased with Backspace (repeats included), and the composition still being typed.
  const std::string& typedText() const { return typed_; }
  int erasedChars() const { return erased_; }
  const std::string& composition() const { return composition_; }
  // The UI asks for the keyboard and the input method (the on-screen keyboard on a phone)
  // while a text field is edited; `area` is the field in pixels, origin at the top left.
  void requestTextInput(bool on, Rect area = {}) {
    textWanted_ = on;
    textArea_ = area;
  }
  bool textInputRequested() const { return textWanted_; }
  Rect textInputArea() const { return textArea_; }

  // The app went to the background since the last frame (the home button, a call, the screen
  // off): every key, button and finger held was let go in this frame, and the game pauses.
  bool wentToBackground() const { return wentToBackground_; }

private:
  friend class InputFeed;  // the backends' side
  void setKey(Key k, bool held);
  void setTouch(const Touch& t);
  void setGamepadButton(GamepadButton b, bool held);
  void enterBackground();
  void endFrame();

  bool held_[int(Key::Count)] = {};
  bool down_[int(Key::Count)] = {};
  bool up_[int(Key::Count)] = {};
  std::vector<Touch> touches_;
  Vec3 acceleration_{0.0f, -1.0f, 0.0f};
  Vec2 screenSize_{1920.0f, 1080.0f};
  SafeAreaInsets insets_;
  float dpi_ = kDefaultDpi;
  bool gamepadConnected_ = false;
  bool padHeld_[int(GamepadButton::Count)] = {};
  bool padDown_[int(GamepadButton::Count)] = {};
  float padAxes_[int(GamepadAxis::Count)] = {};
  std::string typed_;
  int erased_ = 0;
  std::string composition_;
  bool textWanted_ = false;
  Rect textArea_;
  bool wentToBackground_ = false;
};

}  // namespace bay
