// The publisher service's start screen: shown when the program starts, it reports the load to
// the service, waits in real time, then asks for the first real scene. What the player sees
// (the logo) is scene data; the loading bar fills over the wait, so the screen never looks stuck.
#pragma once

#include <algorithm>
#include <string>

#include "platform/component.h"
#include "platform/publisher.h"
#include "platform/registry.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace bay {

class StartScreen : public Component {
public:
  std::string nextScene = "menu";
  float seconds = 1.5f;         // real time: the time scale does not shorten the screen
  Image* loadingBar = nullptr;  // optional: its fill follows the wait, 0 to 1

  static void describe(Describe<StartScreen>& d) {
    d.field("nextScene", &StartScreen::nextScene)
        .field("seconds", &StartScreen::seconds)
        .field("loadingBar", &StartScreen::loadingBar);
  }

  void onStart() override {
    started_ = time().realTime();
    showProgress();
    startRoutine(show());
  }
  void onFrame() override { showProgress(); }

private:
  Routine show() {
    publisher().request("ADShowNative", "102");
    co_await WaitRealSeconds{seconds};
    scene().load(nextScene);
    publisher().request("ADShowNative", "144");
  }

  void showProgress() {
    if (!loadingBar) return;
    float done = seconds > 0.0f ? float(time().realTime() - started_) / seconds : 1.0f;
    loadingBar->fillAmount = std::clamp(done, 0.0f, 1.0f);
  }

  double started_ = 0.0;
};

}  // namespace bay
