// The guidance arrows and sign of a Career level.
// Its statics are shared across the game and outlive scene loads.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class OkManager : public Component {
public:
  static inline bool sign = false;       // show the sign
  static inline bool saga_don = false;   // turn right
  static inline bool sola_don = false;   // turn left
  static inline bool ileri_git = false;  // go straight on

  static void describe(Describe<OkManager>& d) {
    d.staticField("sign", &sign)
        .staticField("saga_don", &saga_don)
        .staticField("sola_don", &sola_don)
        .staticField("ileri_git", &ileri_git);
  }
};

}  // namespace bay
