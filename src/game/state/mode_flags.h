// The mode as the content knows it: six flags, each a view of the session's one mode. Scene data
// and scenarios read and write them as the menu's statics (Menu.Park); ModeOnly names them in
// lower case. Setting a flag on chooses its mode; setting it off clears the mode if it was its own.
#pragma once

#include "platform/registry.h"
#include "state/run_session.h"

namespace bay {

struct ModeFlag {
  const char* staticName;  // the menu's static
  const char* name;        // as ModeOnly lists it
  GameMode mode;
};

inline constexpr ModeFlag kModeFlags[] = {
    {"free", "free", GameMode::Free},       {"Drift", "drift", GameMode::Drift},
    {"Stunt", "stunt", GameMode::Stunt},    {"Park", "park", GameMode::Park},
    {"career", "career", GameMode::Career}, {"checkpoint", "checkpoint", GameMode::Checkpoint}};

// Registers the six flags as statics of the class being described.
template <class T>
void describeModeFlags(Describe<T>& d) {
  for (const ModeFlag& f : kModeFlags)
    d.template staticProperty<bool>(
        f.staticName, [m = f.mode] { return session.mode == m; },
        [m = f.mode](bool on) { session.setModeFlag(m, on); });
}

}  // namespace bay
