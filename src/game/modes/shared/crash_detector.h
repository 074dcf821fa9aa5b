// On the player's car: raises the crash flag when the car hits an obstacle or a traffic car.
#pragma once

#include "state/mode_flags.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace bay {

class CrashDetector : public Component {
public:
  static inline bool gameOver = false;  // the car crashed in this gameplay scene

  static void describe(Describe<CrashDetector>& d) { d.staticField("gameOver", &gameOver); }

  void onStart() override { gameOver = false; }
  void onCollisionEnter(const Contact& c) override {
    // Free drive records no crash.
    if (!ModeFlags::free && c.other && (c.other->compareTag("engel") || c.other->compareTag("TrafficCar"))) gameOver = true;
  }
};

}  // namespace bay
