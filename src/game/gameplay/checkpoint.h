// A Checkpoint level's gate controller: its time limit and gate counters.
// Its statics are shared across the game and outlive scene loads.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class Checkpoint : public Component {
public:
  static inline int time = 0;      // time limit of the level in seconds
  static inline int cp_total = 0;  // gates of the level
  static inline int cp_point = 0;  // gates passed so far

  static void describe(Describe<Checkpoint>& d) {
    d.staticField("time", &time).staticField("cp_total", &cp_total).staticField("cp_point", &cp_point);
  }
};

}  // namespace bay
