// Keeps its object only in the modes it names: a HUD piece of one mode in the gameplay scene that
// all six modes share. Decided when the scene is built, before anything starts, so components
// that look objects up by name at start see only their own mode's. With no mode set (the scene
// loaded on its own) it leaves the object as the scene has it.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "state/mode_flags.h"

namespace bay {

class ModeOnly : public Component {
public:
  std::vector<std::string> modes;  // "checkpoint", "park", "career", "free", "drift", "stunt"

  static void describe(Describe<ModeOnly>& d) { d.field("modes", &ModeOnly::modes); }

  void onCreated() override {
    bool mine = false;
    for (const std::string& m : modes) {
      bool known = false;
      for (const ModeFlag& f : kModeFlags)
        if (m == f.name) {
          known = true;
          mine = mine || f.mode == session.mode;
        }
      if (!known) log().error("ModeOnly on " + object().name() + ": no mode called \"" + m + "\"");
    }
    if (session.mode != GameMode::None && !mine) object().setActive(false);
  }
};

}  // namespace bay
