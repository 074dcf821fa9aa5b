// Fills the engine's Input from SDL: touches (the mouse is one more finger), keys, typed text
// with the input method's composition, the first gamepad, the accelerometer, the screen size.
// It watches SDL's event queue, so it sees every event whoever polls the queue, and applies
// them first in the frame. A finger that touches down and lifts within one frame is Began in
// that frame and Ended in the next, so no tap is lost however short.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <mutex>
#include <set>
#include <vector>

#include "engine/core/system.h"
#include "platform/input.h"
#include "platform/time.h"

namespace bay {

class SdlInput final : public System {
public:
  static constexpr float kStickDeadZone = 0.2f;
  static constexpr float kKeyTiltRate = 4.0f;  // g per second the arrow keys tilt at

  // Starts SDL's event, game-controller and sensor subsystems (the last two if it can).
  SdlInput(Input& input, const Time& time);
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Queues an event for the next readInput(); SDL's event watch calls it, from any thread.
  void queue(const SDL_Event& event);

  void readInput() override;
  // The screen's density as given (the command line) instead of the display's own.
  void keepDpi(float dpi) { keptDpi_ = dpi; }

private:
  struct Pointer {
    bool mouse;
    std::int64_t sdlId;  // SDL's finger id (not used for the mouse)
    int fingerId;
    Vec2 position;
  };
  static int watch(void* self, SDL_Event* event);
  bool applyPointer(const SDL_Event& e, std::set<std::pair<bool, std::int64_t>>& changed);
  void apply(const SDL_Event& e);
  Pointer* findPointer(bool mouse, std::int64_t sdlId);
  int freeFingerId() const;
  void cancelAllPointers();
  void updateWindow(Uint32 windowId);
  Vec2 pointsToPixels(float x, float y) const;  // window points, top left -> pixels, bottom left
  void updateTilt();
  void updateTextInput();

  Input& input_;
  const Time& time_;
  Uint32 subsystems_ = 0;
  std::mutex mutex_;
  std::vector<SDL_Event> incoming_;  // filled by the watch
  std::deque<SDL_Event> pending_;    // waiting for their frame
  std::vector<Pointer> pointers_;
  std::vector<int> releasing_;  // ids of fingers that ended this frame, free next frame
  SDL_Window* window_ = nullptr;
  Vec2 pixelsPerPoint_{1.0f};
  SDL_GameController* pad_ = nullptr;
  SDL_JoystickID padId_ = -1;
  SDL_Sensor* accelerometer_ = nullptr;
  float keyTilt_ = 0.0f;
  float keptDpi_ = 0.0f;
  bool textActive_ = false;
  Rect textArea_;
};

}  // namespace bay
