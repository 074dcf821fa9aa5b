// Input state of the current frame: keys, touches and device acceleration. The platform's
// input backend (or a scenario) fills it before the frame's handlers run.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math.h"

namespace bay {

enum class Key {
  Unknown, Return, Space, Escape, Backspace, Tab, Up, Down, Left, Right, LeftControl, RightControl,
  LeftShift, RightShift, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, F1, F11, Count
};
// "Return", "Space", "C", "LeftControl", ...; Key::Unknown for a name it doesn't know.
Key keyFromName(std::string_view name);
std::string_view keyName(Key key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0.0f};  // pixels, origin at the bottom left of the screen
};

class Input {
public:
  bool key(Key k) const { return held_[int(k)]; }          // held now
  bool keyDown(Key k) const { return down_[int(k)]; }      // went down this frame
  bool keyUp(Key k) const { return up_[int(k)]; }          // went up this frame
  const std::vector<Touch>& touches() const { return touches_; }
  Vec3 acceleration() const { return acceleration_; }      // device acceleration in g

  // --- For input backends and scenarios ---
  void setKey(Key k, bool held);
  // Sets this frame's touch of a finger (replacing an earlier one of the same frame).
  void setTouch(const Touch& t);
  void setAcceleration(Vec3 g) { acceleration_ = g; }
  // Called once a frame after the handlers: clears the edges and ended touches, and turns
  // the remaining touches Stationary until they are moved.
  void endFrame();

private:
  bool held_[int(Key::Count)] = {};
  bool down_[int(Key::Count)] = {};
  bool up_[int(Key::Count)] = {};
  std::vector<Touch> touches_;
  Vec3 acceleration_{0.0f, -1.0f, 0.0f};
};

}  // namespace bay
