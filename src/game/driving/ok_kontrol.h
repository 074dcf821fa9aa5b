// Steering with the left and right arrow buttons.
// Its statics are shared across the game and outlive scene loads.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class ok_kontrol : public Component {
public:
  static inline bool sol_deger = false;  // left arrow held
  static inline bool sol_deger2 = false;  // left arrow released, wheel returning
  static inline bool sag_deger = false;  // right arrow held
  static inline bool sag_deger2 = false;  // right arrow released, wheel returning

  static void describe(Describe<ok_kontrol>& d) { d.staticField("sol_deger", &sol_deger).staticField("sol_deger2", &sol_deger2).staticField("sag_deger", &sag_deger).staticField("sag_deger2", &sag_deger2); }
};

}  // namespace bay
