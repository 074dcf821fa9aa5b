// The advertising and publisher service of the application around the game. The game calls it
// by method name with one string; the service answers through the receiver, by method name.
#pragma once

#include <functional>
#include <string_view>

namespace bay {

class Publisher {
public:
  // An answer: the receiver method ("callMsg", "callFail", "callChannel") and its text.
  using Receiver = std::function<void(std::string_view method, std::string_view text)>;

  virtual ~Publisher() = default;
  // Calls `method` with `argument` on the application's activity. Fire and forget.
  virtual void request(std::string_view method, std::string_view argument) = 0;
  // Where answers go from now on (one receiver; a new one replaces the old).
  virtual void setReceiver(Receiver receiver) = 0;
  // Called before the loaded scene's objects go, at every scene load: the receiver drops the
  // callbacks that scene's components left waiting, so an answer that comes later (a phone's
  // service may answer at any time) calls nothing that is gone. One handler; a new one
  // replaces the old.
  virtual void setSceneUnloadHandler(std::function<void()> handler) = 0;
  // The service's own screen (a video, its quit dialog) covers the game this frame and takes
  // the keys: the game's panels leave Escape and the back key to it.
  virtual bool coversGame() const { return false; }
};

}  // namespace bay
