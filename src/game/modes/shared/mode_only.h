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
    const struct {
      const char* name;
      bool on;
    } flags[] = {{"checkpoint", ModeFlags::checkpoint}, {"park", ModeFlags::park},
                 {"career", ModeFlags::career},         {"free", ModeFlags::free},
                 {"drift", ModeFlags::drift},           {"stunt", ModeFlags::stunt}};
    bool anyMode = false, mine = false;
    for (const auto& f : flags) {
      anyMode = anyMode || f.on;
      for (const std::string& m : modes) mine = mine || (f.on && m == f.name);
    }
    for (const std::string& m : modes) {
      bool known = false;
      for (const auto& f : flags) known = known || m == f.name;
      if (!known) log().error("ModeOnly on " + object().name() + ": no mode called \"" + m + "\"");
    }
    if (anyMode && !mine) object().setActive(false);
  }
};

}  // namespace bay
