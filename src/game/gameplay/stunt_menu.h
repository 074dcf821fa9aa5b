// Stunt's manager: an untimed run on the stunt park; the respawn object keeps the car on its wheels.
#pragma once

#include "gameplay/free_menu.h"

namespace bay {

class Stunt_Menu : public UntimedRunMenu {
public:
  static void describe(Describe<Stunt_Menu>& d) { describeRun(d); }
  void onStart() override { hideCountdown(); }
};

}  // namespace bay
