// A game screen under one of the publisher stand-in's panels: one big button that hides a
// marker, so a press that leaks through the panel shows; and the taps and lookups the panels'
// tests work them with, through the real UI pass.
#pragma once

#include "engine/core/access.h"
#include "engine/ui/ui_system.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "support/test_world.h"

namespace bay::test {

class CoveredGame {
public:
  CoveredGame() {
    InputFeed(world.engine->input()).setScreenSize(Vec2(1280, 720));
    world.writeScene("game", R"({"objects": [
      {"name": "Marker", "components": [{"type": "ActiveSwitch"}]},
      {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Everything", "components": [
          {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
          {"type": "Image"}, {"type": "Button", "onClick": "Marker/ActiveSwitch.Hide"}]}]}]})");
    world.writeScene("other", R"({"objects": []})");
    loaded = world.engine->loadScene("game");
  }

  // A finger down and up at `at` (pixels, origin bottom left), a frame each.
  void tap(Vec2 at) {
    InputFeed(world.engine->input()).setTouch({7, TouchPhase::Began, at});
    world.frames(1);
    InputFeed(world.engine->input()).setTouch({7, TouchPhase::Ended, at});
    world.frames(1);
  }
  // The screen centre of the UI object at `path`, laid out now.
  Vec2 centreOf(const char* path) {
    world.subsystems->ui()->layoutNow();
    return world.scene().find(path)->getComponent<UiRect>()->screenRect().center();
  }

  TestWorld world{nullptr, false, Subsystems::Options{.ui = true}};
  bool loaded = false;
};

}  // namespace bay::test
