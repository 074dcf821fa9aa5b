// The guidance arrows and sign of a Career level: each shows while its flag is raised by a
// direction trigger the car is in.
// Its statics are shared across the game and outlive scene loads.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace bay {

class GuidanceArrows : public Component {
public:
  static inline bool sign = false;       // show the sign
  static inline bool saga_don = false;   // turn right
  static inline bool sola_don = false;   // turn left
  static inline bool ileri_git = false;  // go straight on

  Object* sag = nullptr;       // the turn-right arrow
  Object* sol = nullptr;       // the turn-left arrow
  Object* ileri = nullptr;     // the straight-on arrow
  Object* SignTrigger = nullptr;  // the sign

  static void describe(Describe<GuidanceArrows>& d) {
    d.field("sag", &GuidanceArrows::sag)
        .field("sol", &GuidanceArrows::sol)
        .field("ileri", &GuidanceArrows::ileri)
        .field("yon_sign", &GuidanceArrows::SignTrigger)
        .staticField("sign", &sign)
        .staticField("saga_don", &saga_don)
        .staticField("sola_don", &sola_don)
        .staticField("ileri_git", &ileri_git);
  }

  // A restart inside a trigger ends its contact without an exit: the old run's arrows go here.
  void onStart() override { sign = saga_don = sola_don = ileri_git = false; }

  void onFrame() override {
    show(sag, saga_don);
    show(sol, sola_don);
    show(ileri, ileri_git);
    show(SignTrigger, sign);
  }

private:
  static void show(Object* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
  }
};

}  // namespace bay
