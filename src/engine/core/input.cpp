/*
 * Keeps the state of keys, gamepad and touches between frames. Setters record both what is held
 * and the press or release edges, which pile up until endFrame clears them. Held state outlives
 * the frame, so endFrame has to run after the frame's readers are done.
 */
#include "platform/input.h"

#include <algorithm>
#include <array>
#include <string>

namespace bay {

namespace {
// Names of the keys in enum order.
constexpr std::array<std::string_view, int(Key::Count)> kKeyNames = {
    "Unknown",   "Return",     "Space", "Escape", "Backspace",   "Tab",
    "Up",        "Down",       "Left",  "Right",  "LeftControl", "RightControl",
    "LeftShift", "RightShift", "A",     "B",      "C",           "D",
    "E",         "F",          "G",     "H",      "I",           "J",
    "K",         "L",          "M",     "N",      "O",           "P",
    "Q",         "R",          "S",     "T",      "U",           "V",
    "W",         "X",          "Y",     "Z",      "0",           "1",
    "2",         "3",          "4",     "5",      "6",           "7",
    "8",         "9",          "F1",    "F11"};
}  // namespace

// Ignores letter case. The search starts at 1 because index 0 is Unknown, which is also the result
// for names not in the table.
Key keyFromName(std::string_view name) {
  for (int i = 1; i < int(Key::Count); ++i)
    if (kKeyNames[i].size() == name.size() &&
        std::equal(name.begin(), name.end(), kKeyNames[i].begin(),
                   [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
      return Key(i);
  return Key::Unknown;
}

std::string_view keyName(Key key) { return kKeyNames[int(key)]; }

void Input::setKey(Key k, bool held) {
  if (k == Key::Unknown) return;
  int i = int(k);
  // Edges come only from a change against held_, so a repeated press report raises nothing new. A
  // press and release within one frame leaves both down_ and up_ set, and the short tap is still
  // seen.
  if (held && !held_[i]) down_[i] = true;
  if (!held && held_[i]) up_[i] = true;
  held_[i] = held;
}

void Input::setTouch(const Touch& t) {
  for (Touch& existing : touches_)
    if (existing.fingerId == t.fingerId) {
      existing = t;
      return;
    }
  touches_.push_back(t);
}

// The pointer leads into touches_, so don't keep it past a later setTouch or endFrame.
const Touch* Input::touch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::setGamepadButton(GamepadButton b, bool held) {
  int i = int(b);
  if (held && !padHeld_[i]) padDown_[i] = true;
  padHeld_[i] = held;
}

// Releases everything held, since a release that happens in the background might not be reported.
// Keys go through setKey so that readers still get their up edge.
void Input::enterBackground() {
  wentToBackground_ = true;
  for (int k = 0; k < int(Key::Count); ++k)
    if (held_[k]) setKey(Key(k), false);
  for (int b = 0; b < int(GamepadButton::Count); ++b) setGamepadButton(GamepadButton(b), false);
  std::fill(std::begin(padAxes_), std::end(padAxes_), 0.0f);
  // Touches that already ended keep that phase; endFrame drops both kinds.
  for (Touch& t : touches_)
    if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
}

void Input::endFrame() {
  wentToBackground_ = false;
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  std::fill(std::begin(padDown_), std::end(padDown_), false);
  typed_.clear();
  erased_ = 0;
  // Finished touches must go before the phases are reset, or they would turn Stationary and stay
  // in the list.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
}

}  // namespace bay
