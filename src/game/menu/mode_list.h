// The mode list: the six mode buttons, the mode flags they set, and the level lists that Park,
// Career and Checkpoint open. A part of the Menu component (menu/main_menu.h).
#pragma once

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class ModeList {
public:
  // The mode flags (ModeFlags, kept in state/) under the names scene data and the game's code
  // know them by.
  static bool& free;
  static bool& Drift;
  static bool& Stunt;
  static bool& Park;
  static bool& career;
  static bool& checkpoint;

  template <class T>
  static void describePart(Describe<T>& d) {
    d.op("Free", &ModeList::Free)
        .op("Drift_Mode", &ModeList::Drift_Mode)
        .op("Stunt_Mode", &ModeList::Stunt_Mode)
        .op("Parking", &ModeList::Parking)
        .op("Career", &ModeList::Career)
        .op("Checkpoint", &ModeList::Checkpoint)
        .staticField("free", &ModeList::free)
        .staticField("Drift", &ModeList::Drift)
        .staticField("Stunt", &ModeList::Stunt)
        .staticField("Park", &ModeList::Park)
        .staticField("career", &ModeList::career)
        .staticField("checkpoint", &ModeList::checkpoint);
  }

  void Free();
  void Drift_Mode();
  void Stunt_Mode();
  void Parking();
  void Career();
  void Checkpoint();

  static void clearModeFlags();

protected:
  ~ModeList() = default;
  // The component this is part of, for its scene.
  virtual Component& owner() = 0;
  // The menu's loading overlay, shown while the next scene loads.
  virtual void showLoading() = 0;
  // The menu starts with no mode and no level chosen.
  void clearChoices();

private:
  void startRun(bool& modeFlag);
  void openLevelList(bool& modeFlag, const char* levelScene);
};

}  // namespace bay
