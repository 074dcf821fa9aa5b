// What only the engine may reach of the platform's classes: the frame's bookkeeping of the
// scene, the input backends' feed, the UI pass's results, the audio backend's side of a source,
// the renderer's and the physics world's records. Each platform class names its access type as
// a friend; this header sits outside the game's include root, so game code cannot call them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/wheel_collider.h"

namespace bay {

// The scene as the engine, the loader and tests build and run it.
class SceneAccess {
public:
  explicit SceneAccess(Scene& scene) : s_(scene) {}
  // A detached object: in no tree yet, no handlers run until attach().
  std::unique_ptr<Object> newDetached(std::string name) { return s_.newDetached(std::move(name)); }
  // Adds a component of a registered type to a detached or live object.
  Component* addComponent(Object& object, std::unique_ptr<Component> component, const ComponentType* type) {
    return s_.addComponent(object, std::move(component), type);
  }
  // Puts a detached tree into the scene under `parent` (or at the top); created and enabled run
  // for everything that becomes active.
  Object* attach(std::unique_ptr<Object> tree, Object* parent = nullptr) { return s_.attach(std::move(tree), parent); }
  // Runs start for components that became live and have not started.
  void runPendingStarts() { s_.runPendingStarts(); }
  // Destroys what destroy() queued.
  void flushDestroys() { s_.flushDestroys(); }
  // Destroys every top-level object not kept across loads, now; renames the scene.
  void clearForLoad(std::string newName) { s_.clearForLoad(std::move(newName)); }
  void clearPendingLoad() { s_.pendingLoad_.clear(); }
  // Components in the order they joined; entries of destroyed components are null.
  const std::vector<Component*>& components() const { return s_.components_; }
  void compactComponents() { s_.compactComponents(); }
  // The live and dead components whose type has the frame handler `handler` (a FrameHandler),
  // in the order of components(); good until components() changes.
  const std::vector<Component*>& handling(unsigned handler) { return s_.handling(handler); }
  SceneHost& host() const { return s_.host_; }
  // A subsystem swaps a service in (a real audio backend, physics) before the first scene.
  void setServices(const Services& services) { s_.services_ = services; }

private:
  Scene& s_;
};

// Input as the backends (SDL, scenarios, tests) feed it.
class InputFeed {
public:
  explicit InputFeed(Input& input) : in_(input) {}
  void setKey(Key k, bool held) { in_.setKey(k, held); }
  // Sets this frame's touch of a finger (replacing an earlier one of the same frame).
  void setTouch(const Touch& t) { in_.setTouch(t); }
  void setAcceleration(Vec3 g) { in_.acceleration_ = g; }
  void setScreenSize(Vec2 pixels) { in_.screenSize_ = pixels; }
  void setSafeAreaInsets(SafeAreaInsets insets) { in_.insets_ = insets; }
  void setDpi(float dpi) { in_.dpi_ = dpi > 0 ? dpi : kDefaultDpi; }
  void setGamepadConnected(bool on) { in_.gamepadConnected_ = on; }
  void setGamepadButton(GamepadButton b, bool held) { in_.setGamepadButton(b, held); }
  void setGamepadAxis(GamepadAxis a, float value) { in_.padAxes_[int(a)] = value; }
  void addTypedText(std::string_view utf8) { in_.typed_ += utf8; }
  void eraseChars(int n) { in_.erased_ += n; }
  void setComposition(std::string utf8) { in_.composition_ = std::move(utf8); }
  // The app is going to the background: everything held goes up (or is canceled, for fingers)
  // in this frame, and the frame reads wentToBackground().
  void enterBackground() { in_.enterBackground(); }
  // Once a frame after the handlers: clears the edges, typed text and ended touches, and turns
  // the remaining touches Stationary until they are moved.
  void endFrame() { in_.endFrame(); }

private:
  Input& in_;
};

// What the UI pass writes into the widgets it lays out and presses.
struct UiAccess {
  static void setComputed(Canvas& c, float scale, Vec2 size) { c.scale_ = scale, c.size_ = size; }
  static void setComputed(UiRect& r, Rect rect, Rect screen) { r.rect_ = rect, r.screenRect_ = screen; }
  static int pressedBy(const Selectable& s) { return s.pressedBy_; }  // finger, or -1
  static void setPressedBy(Selectable& s, int finger) { s.pressedBy_ = finger; }
  // Reports a value set from outside (a scenario's `set`) through onValueChanged.
  static void reportIfChanged(Slider& s) { s.reportIfChanged(); }
  static void setFocused(InputField& f, bool on) { f.focused_ = on; }
};

// The audio backend's side of a source.
struct AudioSourceAccess {
  static std::vector<AudioSource::OneShot> takeOneShots(AudioSource& s) { return std::exchange(s.oneShots_, {}); }
  static std::uint64_t playCount(const AudioSource& s) { return s.playCount_; }    // bumps on every play()
  static void finished(AudioSource& s) { s.playing_ = false, s.paused_ = false; }  // a clip without loop ran out
};

// The renderer's bookkeeping per mesh renderer.
struct RenderAccess {
  static std::shared_ptr<RenderSlot>& slot(const MeshRenderer& r) { return r.slot_; }
};

// The physics world's records of bodies and wheels.
struct PhysicsAccess {
  static Rigidbody::Handle* handle(const Rigidbody& b) { return b.handle_; }
  static void setHandle(Rigidbody& b, Rigidbody::Handle* h) { b.handle_ = h; }
  // Velocities set while the body was not in the world.
  static Vec3 pendingVelocity(const Rigidbody& b) { return b.pendingVelocity_; }
  static Vec3 pendingAngularVelocity(const Rigidbody& b) { return b.pendingAngularVelocity_; }
  static WheelCollider::State& state(WheelCollider& w) { return w.state_; }
};

}  // namespace bay
