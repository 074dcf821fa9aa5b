// An engine subsystem (physics, rendering, UI, audio, ...) hooked into the frame.
// Each hook is called at its place in the frame order; all are optional.
#pragma once

namespace bay {

class Object;

// Physics steps a frame runs at most; a long frame drops the rest (no spiral). Physics keeps
// the same count to know the engine's remainder.
inline constexpr int kMaxFixedStepsPerFrame = 10;

class System {
public:
  virtual ~System() = default;
  virtual void readInput() {}                // first in the frame: input and UI events
  virtual void physicsStep(float /*dt*/) {}  // once per fixed step, after the fixed-step handlers
  virtual void deliverContacts() {}          // right after physicsStep: contact handlers
  virtual void lateUpdate() {}               // after the late-frame handlers (camera, audio listener)
  virtual void preRender() {}                // just before rendering (physics: interpolated poses)
  virtual void render() {}                   // the 3D scene
  virtual void renderUi() {}                 // UI and the immediate drawing pass (after its handlers)
  virtual void postRender() {}               // after the frame is drawn (physics: back to step poses)
  virtual void objectDestroyed(Object&) {}   // before its memory goes
  virtual void sceneUnloading() {}           // before the old scene's objects are destroyed
  virtual void sceneLoaded() {}              // after the new scene's objects were created
};

}  // namespace bay
