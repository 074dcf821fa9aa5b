// The publisher service's start screen: shown when the program starts, it reports the load to
// the service, waits in real time, then asks for the first real scene.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/publisher.h"
#include "platform/registry.h"
#include "platform/scene.h"

namespace bay {

class StartScreen : public Component {
public:
  std::string nextScene = "menu";
  float seconds = 1.5f;  // real time: the time scale does not shorten the screen

  static void describe(Describe<StartScreen>& d) {
    d.field("nextScene", &StartScreen::nextScene).field("seconds", &StartScreen::seconds);
  }

  void onStart() override { startRoutine(show()); }

private:
  Routine show() {
    publisher().request("ADShowNative", "102");
    co_await WaitRealSeconds{seconds};
    scene().load(nextScene);
    publisher().request("ADShowNative", "144");
  }
};

}  // namespace bay
