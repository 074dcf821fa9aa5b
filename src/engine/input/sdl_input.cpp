/*
 * Turns SDL events into calls on InputFeed, once per frame. The watch copies events into incoming_
 * under the mutex; readInput moves them to pending_, then sends pointer events through
 * applyPointer and the rest through apply. Pointer events that must wait a frame stay in pending_,
 * ahead of newer ones. Tilt and text input are settled last, after the frame's events. Only
 * incoming_ is guarded by the lock: the other state belongs to the thread that calls readInput.
 */
#include "engine/input/sdl_input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/access.h"

namespace bay {

namespace {

// Letters and digits are mapped by offset, so Key::A onwards and Key::Num0 onwards must stay
// consecutive and in order: SDLK_c is 2 past SDLK_a and becomes Key::A + 2.
Key keyOf(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + (k - SDLK_0));
  switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;  // the phone's back button
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_F1: return Key::F1;
    case SDLK_F11: return Key::F11;
    default: return Key::Unknown;
  }
}

// Leaves `out` untouched when it returns false, so the caller may read it only after true.
bool buttonOf(Uint8 b, GamepadButton& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DPadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DPadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DPadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DPadRight; return true;
    default: return false;
  }
}

// Maps a raw axis value to -1..1. The clamp is for -32768, which divided by 32767 falls just below
// -1. With the dead zone at 0.2, a deflection of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and 0.2 itself
// gives 0, so there is no jump at the edge.
float stick(Sint16 raw, bool flip) {
  float v = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
  if (std::fabs(v) < SdlInput::kStickDeadZone) return 0.0f;
  // Rescale past the dead zone so the stick still reaches 1 smoothly.
  v = (v - std::copysign(SdlInput::kStickDeadZone, v)) / (1.0f - SdlInput::kStickDeadZone);
  return flip ? -v : v;
}

// Picks the events that readInput may hold back for a frame; the others are applied at once.
bool isPointerEvent(Uint32 type) {
  return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION ||
         type == SDL_FINGERDOWN || type == SDL_FINGERUP || type == SDL_FINGERMOTION;
}

}  // namespace

SdlInput::SdlInput(Input& input, const Time& time) : input_(input), time_(time) {
  // Touches arrive as touches, the mouse as the mouse: neither is copied into the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A bit is set only for a subsystem that started, because the destructor hands this mask to
  // SDL_QuitSubSystem and must give back exactly what was taken.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) subsystems_ |= SDL_INIT_EVENTS;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) subsystems_ |= SDL_INIT_GAMECONTROLLER;
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
    subsystems_ |= SDL_INIT_SENSOR;
    // Stops at the first accelerometer that opens; without one, accelerometer_ stays null and the
    // tilt comes from keys and gamepad alone.
    for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i)
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
  }
  SDL_AddEventWatch(&SdlInput::watch, this);
  SDL_StopTextInput();  // the keyboard and input method wait for a text field
}

SdlInput::~SdlInput() {
  // SDL_Quit may already have closed everything (the window loop ends with it).
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  // The watch goes first, so that SDL stops calling into this object before its members are gone.
  // Each device is closed only while its subsystem still runs.
  SDL_DelEventWatch(&SdlInput::watch, this);
  if (pad_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(pad_);
  if (accelerometer_ && SDL_WasInit(SDL_INIT_SENSOR)) SDL_SensorClose(accelerometer_);
  SDL_QuitSubSystem(subsystems_);
}

// SDL ignores what an event watch returns, so the 0 filters nothing out of the queue.
int SdlInput::watch(void* self, SDL_Event* event) {
  static_cast<SdlInput*>(self)->queue(*event);
  return 0;
}

void SdlInput::queue(const SDL_Event& event) {
  std::lock_guard lock(mutex_);
  incoming_.push_back(event);
}

// The mouse is a single pointer, matched without an id. The result points into pointers_ and is
// good only until that vector grows or shrinks.
SdlInput::Pointer* SdlInput::findPointer(bool mouse, std::int64_t sdlId) {
  for (Pointer& p : pointers_)
    if (p.mouse == mouse && (mouse || p.sdlId == sdlId)) return &p;
  return nullptr;
}

// Gives the lowest id that is neither held nor released this frame. With fingers 0 and 1 down, if
// 0 lifts and another lands in the same frame, the new one gets 2; otherwise one id would stand
// for two fingers in that frame.
int SdlInput::freeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.fingerId == id; }) ||
                std::find(releasing_.begin(), releasing_.end(), id) != releasing_.end();
    if (!used) return id;
  }
}

// Refreshes the screen size, the pixel scale and the density from a window. An unknown window
// changes nothing, and one without a size keeps the earlier scale, which also avoids dividing by
// zero.
void SdlInput::updateWindow(Uint32 windowId) {
  SDL_Window* w = SDL_GetWindowFromID(windowId);
  if (!w) return;
  window_ = w;
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetWindowSizeInPixels(w, &pw, &ph);
  SDL_GetWindowSize(w, &ww, &wh);
  if (pw <= 0 || ph <= 0 || ww <= 0 || wh <= 0) return;
  InputFeed(input_).setScreenSize(Vec2(float(pw), float(ph)));
  pixelsPerPoint_ = Vec2(float(pw) / float(ww), float(ph) / float(wh));
  float diagonal = 0.0f;
  if (keptDpi_ > 0)
    InputFeed(input_).setDpi(keptDpi_);
  else if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w), &diagonal, nullptr, nullptr) == 0 && diagonal > 0)
    InputFeed(input_).setDpi(diagonal);
}

// In a window of 800x600 points and 1600x1200 pixels the scale is 2, so the point (100, 50)
// becomes (200, 1200 - 100) = (200, 1100).
Vec2 SdlInput::pointsToPixels(float x, float y) const {
  Vec2 screen = input_.screenSize();
  return Vec2(x * pixelsPerPoint_.x, screen.y - y * pixelsPerPoint_.y);
}

// Applies one pointer event unless its finger already touched down or lifted this frame; then
// it waits for the next frame (false).
bool SdlInput::applyPointer(const SDL_Event& e, std::set<std::pair<bool, std::int64_t>>& changed) {
  bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION;
  std::int64_t sdlId = mouse ? 0 : std::int64_t(e.tfinger.fingerId);
  if (mouse && e.button.which == SDL_TOUCH_MOUSEID) return true;  // a copy of a touch
  if (!mouse && e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
  if (mouse && e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) return true;
  auto key = std::make_pair(mouse, sdlId);
  // SDL gives finger positions as fractions of the window from the top left, so they need only the
  // screen size: on 1000x2000 pixels, (0.25, 0.1) becomes (250, 1800).
  Vec2 screen = input_.screenSize();
  Vec2 at = mouse ? (e.type == SDL_MOUSEMOTION ? pointsToPixels(float(e.motion.x), float(e.motion.y))
                                               : pointsToPixels(float(e.button.x), float(e.button.y)))
                  : Vec2(e.tfinger.x * screen.x, (1.0f - e.tfinger.y) * screen.y);
  Pointer* p = findPointer(mouse, sdlId);
  bool down = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN;
  bool up = e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP;
  if (down || up) {
    if (changed.count(key)) return false;
    // The second case also arises after cancelAllPointers: the finger is forgotten here while its
    // real lift is still to come. Neither case counts as a change for this frame.
    if (down == (p != nullptr)) return true;  // a down while down, or an up without a down
    changed.insert(key);
  }
  if (down) {
    pointers_.push_back({mouse, sdlId, freeFingerId(), at});
    InputFeed(input_).setTouch({pointers_.back().fingerId, TouchPhase::Began, at});
  } else if (up) {
    InputFeed(input_).setTouch({p->fingerId, TouchPhase::Ended, at});
    // The id is saved before the erase, since p points into the vector being erased from.
    releasing_.push_back(p->fingerId);
    std::erase_if(pointers_, [&](const Pointer& q) { return &q == p; });
  } else if (p) {
    p->position = at;
    const Touch* now = input_.touch(p->fingerId);
    // A move in the frame of the touch down keeps the phase Began with the new position; Moved
    // would overwrite it and the start of the touch would be lost. A move with no pointer down,
    // such as a hovering mouse, is ignored.
    bool began = now && now->phase == TouchPhase::Began;
    InputFeed(input_).setTouch({p->fingerId, began ? TouchPhase::Began : TouchPhase::Moved, at});
  }
  return true;
}

// For moments when the lifts may never arrive. The ids go to releasing_ like those of lifted
// fingers, so they aren't given out again in this frame.
void SdlInput::cancelAllPointers() {
  for (const Pointer& p : pointers_) {
    InputFeed(input_).setTouch({p.fingerId, TouchPhase::Canceled, p.position});
    releasing_.push_back(p.fingerId);
  }
  pointers_.clear();
}

void SdlInput::apply(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      // Comes before the repeat check so that holding backspace goes on erasing, while the key
      // state below is set only by the first press and the release.
      if (down && e.key.keysym.sym == SDLK_BACKSPACE && SDL_IsTextInputActive()) InputFeed(input_).eraseChars(1);
      if (e.key.repeat) break;
      // Some phones name the back button only by its scancode.
      Key key = e.key.keysym.scancode == SDL_SCANCODE_AC_BACK ? Key::Escape : keyOf(e.key.keysym.sym);
      InputFeed(input_).setKey(key, down);
      break;
    }
    case SDL_TEXTINPUT:
      InputFeed(input_).addTypedText(e.text.text);
      // The text has now been committed, so what was being composed is no longer pending.
      InputFeed(input_).setComposition("");
      break;
    case SDL_TEXTEDITING: InputFeed(input_).setComposition(e.edit.text); break;
    case SDL_CONTROLLERDEVICEADDED:
      // On arrival `which` is a device index, while later events carry the instance id, so padId_
      // is asked for once the pad is open. Further pads are ignored while one is held.
      if (!pad_ && (pad_ = SDL_GameControllerOpen(e.cdevice.which))) {
        padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
        InputFeed(input_).setGamepadConnected(true);
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && e.cdevice.which == padId_) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        padId_ = -1;
        InputFeed(input_).setGamepadConnected(false);
        // An unplugged pad sends no releases, so a held button or a pushed stick would stay that
        // way without this.
        for (int b = 0; b < int(GamepadButton::Count); ++b) InputFeed(input_).setGamepadButton(GamepadButton(b), false);
        for (int a = 0; a < int(GamepadAxis::Count); ++a) InputFeed(input_).setGamepadAxis(GamepadAxis(a), 0.0f);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton b;
      if (e.cbutton.which == padId_ && buttonOf(e.cbutton.button, b))
        InputFeed(input_).setGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.which != padId_) break;
      Sint16 v = e.caxis.value;
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: InputFeed(input_).setGamepadAxis(GamepadAxis::LeftX, stick(v, false)); break;
        // SDL counts a stick pushed down as positive; the flip makes up positive.
        case SDL_CONTROLLER_AXIS_LEFTY: InputFeed(input_).setGamepadAxis(GamepadAxis::LeftY, stick(v, true)); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: InputFeed(input_).setGamepadAxis(GamepadAxis::RightX, stick(v, false)); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: InputFeed(input_).setGamepadAxis(GamepadAxis::RightY, stick(v, true)); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          InputFeed(input_).setGamepadAxis(GamepadAxis::LeftTrigger, std::max(0.0f, v / 32767.0f));
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          InputFeed(input_).setGamepadAxis(GamepadAxis::RightTrigger, std::max(0.0f, v / 32767.0f));
          break;
        default: break;
      }
      break;
    }
    case SDL_WINDOWEVENT:
      updateWindow(e.window.windowID);
      // Without focus the release may go to another window, which would leave a finger held down
      // for good.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelAllPointers();
      break;
    case SDL_APP_WILLENTERBACKGROUND: cancelAllPointers(); break;
    default: break;
  }
}

void SdlInput::readInput() {
  {
    // The lock covers only the move from one queue to the other, so a thread that announces an
    // event never waits for the whole frame's input. Appending keeps events held over from the
    // last frame in front.
    std::lock_guard lock(mutex_);
    pending_.insert(pending_.end(), incoming_.begin(), incoming_.end());
    incoming_.clear();
  }
  releasing_.clear();
  std::set<std::pair<bool, std::int64_t>> changed;
  std::deque<SDL_Event> later;
  for (const SDL_Event& e : pending_) {
    // Mouse positions need the window's scale and height, so if no window event has set them yet,
    // the event's own window does.
    if (!window_ && (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)) updateWindow(e.button.windowID);
    if (!window_ && e.type == SDL_MOUSEMOTION) updateWindow(e.motion.windowID);
    // Once a finger's event waits, the rest of that finger's events wait behind it.
    bool waiting = false;
    if (isPointerEvent(e.type)) {
      bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION;
      std::int64_t id = mouse ? 0 : std::int64_t(e.tfinger.fingerId);
      for (const SDL_Event& w : later) {
        bool wm = w.type == SDL_MOUSEBUTTONDOWN || w.type == SDL_MOUSEBUTTONUP || w.type == SDL_MOUSEMOTION;
        if (wm == mouse && (mouse || std::int64_t(w.tfinger.fingerId) == id)) waiting = true;
      }
      // For a down, a move and an up in one frame, the first two are applied and the up is put in
      // `later`; a second down of that finger then waits behind it. Without this the order within
      // a finger would break.
      if (waiting || !applyPointer(e, changed)) later.push_back(e);
      continue;
    }
    apply(e);
  }
  pending_ = std::move(later);
  updateTilt();
  updateTextInput();
}

void SdlInput::updateTilt() {
  // Arrow keys ease the tilt towards full lock and back; the gamepad's stick sets it outright.
  float target = (input_.key(Key::Right) ? 1.0f : 0.0f) - (input_.key(Key::Left) ? 1.0f : 0.0f);
  // At 4 g per second a frame of 0.05 s moves the tilt by 0.2, so full lock takes a quarter of a
  // second. min and max stop exactly on the target, so the tilt returns to a true 0 and the sensor
  // below can take over again.
  float step = kKeyTiltRate * time_.realFrameTime();
  keyTilt_ = keyTilt_ < target ? std::min(target, keyTilt_ + step) : std::max(target, keyTilt_ - step);
  float stickX = input_.gamepadAxis(GamepadAxis::LeftX);
  float x = stickX != 0.0f ? stickX : keyTilt_;
  if (x == 0.0f && accelerometer_) {
    // The phone's own sensor, in m/s^2 of reaction force in portrait axes: turn it into the
    // gravity vector in g along the screen's axes.
    float v[3] = {0, 0, 0};
    if (SDL_SensorGetData(accelerometer_, v, 3) == 0) {
      // The sensor reports the push against gravity, hence the minus. In landscape with the right
      // side up it reads about (9.8, 0, 0), so d is (-1, 0, 0) and the swap makes it (0, -1, 0):
      // straight down on the screen.
      Vec3 d = -Vec3(v[0], v[1], v[2]) / SDL_STANDARD_GRAVITY;
      switch (SDL_GetDisplayOrientation(0)) {
        case SDL_ORIENTATION_LANDSCAPE: d = Vec3(-d.y, d.x, d.z); break;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED: d = Vec3(d.y, -d.x, d.z); break;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: d = Vec3(-d.x, -d.y, d.z); break;
        default: break;
      }
      InputFeed(input_).setAcceleration(d);
      return;
    }
  }
  x = std::clamp(x, -1.0f, 1.0f);
  // Keeps the vector 1 g long, as gravity is: a tilt of 0.6 gives y = -0.8. The clamp above keeps
  // the root's argument from going negative.
  InputFeed(input_).setAcceleration(Vec3(x, -std::sqrt(1.0f - x * x), 0.0f));
}

// Compares what the game asks for with what was last set, so SDL is called only on a change. The
// area is set before input starts and again if it moves while active.
void SdlInput::updateTextInput() {
  bool want = input_.textInputRequested();
  Rect area = input_.textInputArea();
  if (want && (!textActive_ || !(area == textArea_))) {
    SDL_Rect r{int(area.x / pixelsPerPoint_.x), int(area.y / pixelsPerPoint_.y), int(area.w / pixelsPerPoint_.x),
               int(area.h / pixelsPerPoint_.y)};
    SDL_SetTextInputRect(&r);  // where the input method shows its candidates
    textArea_ = area;
  }
  if (want && !textActive_) SDL_StartTextInput();
  if (!want && textActive_) {
    SDL_StopTextInput();
    // Stopping can cut off a composition that no committed text will follow, so it is cleared
    // here.
    InputFeed(input_).setComposition("");
  }
  textActive_ = want;
}

}  // namespace bay
