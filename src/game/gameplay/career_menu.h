// Career mode's manager.
// Its statics are shared across the game and outlive scene loads.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class Career_menu : public Component {
public:
  static inline bool EndGameState = false;  // the car is inside the finish area

  static void describe(Describe<Career_menu>& d) { d.staticField("EndGameState", &EndGameState); }
};

}  // namespace bay
