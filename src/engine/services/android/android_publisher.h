// The publisher service on Android: the application's activity, reached through JNI. Built for
// Android only; the desktop and the tests use the stand-in behind the same interface.
//
// A request calls the activity's method of that name with one String (`void ADShowNative(String)`
// and so on). The service answers by calling the static native methods of
// org.bayline.game.PublisherReceiver from any Java thread; those only queue the answer, and the
// bridge hands it to the game's receiver at the start of the next frame, on the main loop.
// docs/android.md says what the activity must provide.
#pragma once

#ifdef __ANDROID__

#include <functional>
#include <string_view>

#include "engine/core/system.h"
#include "platform/log.h"
#include "platform/publisher.h"

namespace bay {

class Engine;

class AndroidPublisher final : public Publisher, public System {
public:
  explicit AndroidPublisher(Log& log) : log_(log) {}

  // On the main thread, as every request of the game is.
  void request(std::string_view method, std::string_view argument) override;
  void setReceiver(Receiver receiver) override { receiver_ = std::move(receiver); }
  void setSceneUnloadHandler(std::function<void()> handler) override { sceneUnload_ = std::move(handler); }

  // Delivers the answers that arrived since the last frame, oldest first.
  void readInput() override;
  void sceneUnloading() override;

private:
  Log& log_;
  Receiver receiver_;
  std::function<void()> sceneUnload_;
};

// Puts `bridge` where the engine's stand-in was: the scene's components and the frame reach it
// from now on. Call it after the sound backend is set (which resets the scene's services) and
// before the first scene loads; `bridge` outlives the engine's frames.
void installAndroidPublisher(Engine& engine, AndroidPublisher& bridge);

}  // namespace bay

#endif  // __ANDROID__
