// The mode list: the six mode buttons, the mode they choose in the run session (known to content
// as six flags, Menu.Park ...), and the level lists that Park,
// Career and Checkpoint open. A part of the Menu component (menu/main_menu.h).
#pragma once

#include "platform/component.h"
#include "platform/registry.h"
#include "state/mode_flags.h"
#include "state/run_session.h"

namespace bay {

class ModeList {
public:
  template <class T>
  static void describePart(Describe<T>& d) {
    d.op("Free", &ModeList::Free)
        .op("Drift_Mode", &ModeList::Drift_Mode)
        .op("Stunt_Mode", &ModeList::Stunt_Mode)
        .op("Parking", &ModeList::Parking)
        .op("Career", &ModeList::Career)
        .op("Checkpoint", &ModeList::Checkpoint);
    describeModeFlags(d);
  }

  void Free();
  void Drift_Mode();
  void Stunt_Mode();
  void Parking();
  void Career();
  void Checkpoint();

protected:
  ~ModeList() = default;
  // The component this is part of, for its scene.
  virtual Component& owner() = 0;
  // The menu's loading overlay, shown while the next scene loads.
  virtual void showLoading() = 0;
  // The menu starts with no mode and no level chosen.
  void clearChoices();

private:
  void openRun(GameMode mode);
  void openLevelList(GameMode mode, const char* levelScene);
};

}  // namespace bay
