// The system's word on the app as a whole, from SDL's application events: it goes to the
// background (the home button, a call, the screen off) and comes back, it is short of memory,
// it is being ended. A phone sends them; the desktop gets them only from a scenario or a test,
// which push SDL's own events. Going to the background lets go of everything held (the frame's
// Input says wentToBackground, and the game pauses) and silences the sound until the app is
// back; the rest is handed to what the composition root wires in.
#pragma once

#include <SDL.h>

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/system.h"
#include "platform/input.h"
#include "platform/log.h"

namespace bay {

class AppLifecycle final : public System {
public:
  struct Reactions {
    // On the game's thread, in the first frame after the event.
    std::function<void(bool background)> sound;
    std::function<void()> lowMemory;    // drop what can be made again
    std::function<void()> terminating;  // put everything saved on disk
    // At once, on whatever thread announces the background (on a phone the system's own, while
    // the game's thread may already be held until the app is back): must be thread-safe.
    std::function<void()> backgroundNow;
  };

  // Starts SDL's event subsystem and watches its queue.
  AppLifecycle(Input& input, Log& log);
  ~AppLifecycle() override;
  AppLifecycle(const AppLifecycle&) = delete;
  AppLifecycle& operator=(const AppLifecycle&) = delete;

  Reactions& reactions() { return reactions_; }
  bool inBackground() const { return background_; }

  void readInput() override;

private:
  static int watch(void* self, SDL_Event* event);
  void apply(Uint32 type);

  Input& input_;
  Log& log_;
  Reactions reactions_;
  bool started_ = false;
  bool background_ = false;
  std::mutex mutex_;
  std::vector<Uint32> incoming_;  // event types, filled by the watch
};

}  // namespace bay
