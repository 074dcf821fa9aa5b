// The main menu: the mode flags it sets and the operations of the mode list.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace bay {

class Menu : public Component {
public:
  // Mode flags: at most one is true in normal play; the gameplay scene builds the first true
  // one in the order checkpoint, Park, career, free, Drift, Stunt.
  static inline bool free = false;
  static inline bool Drift = false;
  static inline bool Stunt = false;
  static inline bool Park = false;
  static inline bool career = false;
  static inline bool checkpoint = false;

  Object* loading = nullptr;  // the loading overlay

  static void describe(Describe<Menu>& d);

  void onStart() override;

  void Free();
  void Drift_Mode();
  void Stunt_Mode();
  void Parking();
  void Career();
  void Checkpoint();

  static void clearModeFlags();

private:
  void showLoading();
  void startRun(bool& modeFlag);
  void openLevelList(bool& modeFlag, const char* levelScene);
};

}  // namespace bay
