// The back button of the level lists: reports the way home and loads the main menu. The back
// key and Escape do the same.
#pragma once

#include "platform/component.h"
#include "platform/input.h"
#include "platform/publisher.h"
#include "platform/registry.h"
#include "platform/scene.h"
#include "publisher/ad_show.h"
#include "state/scene_names.h"

namespace bay {

class BackToMenu : public Component {
public:
  static void describe(Describe<BackToMenu>& d) { d.op("Back", &BackToMenu::Back); }

  void onFrame() override {
    if (input().keyDown(Key::Escape) && !publisher().coversGame()) Back();
  }

  void Back() {
    AdShow::AdHome();
    scene().load(scenes::kMenu);
  }
};

}  // namespace bay
