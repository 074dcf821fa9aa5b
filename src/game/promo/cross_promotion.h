// The promotion pop-up.
// Its statics are shared across the game and outlive scene loads.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class CrossPromotion : public Component {
public:
  static inline bool isFirstOpen = false;  // the pop-up was decided once this run

  static void describe(Describe<CrossPromotion>& d) { d.staticField("isFirstOpen", &isFirstOpen); }
};

}  // namespace bay
