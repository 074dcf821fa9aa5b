// The rewarded unlocks of Free drive, Drift and Stunt.
// Its statics are shared across the game and outlive scene loads.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class Reward_Free : public Component {
public:
  static inline bool izlendimi_free = false;   // Free drive unlocked
  static inline bool izlendimi_drift = false;  // Drift unlocked
  static inline bool izlendimi_stunt = false;  // Stunt unlocked

  static void describe(Describe<Reward_Free>& d) {
    d.staticField("izlendimi_free", &izlendimi_free)
        .staticField("izlendimi_drift", &izlendimi_drift)
        .staticField("izlendimi_stunt", &izlendimi_stunt);
  }
};

}  // namespace bay
