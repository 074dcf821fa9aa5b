// The guidance arrows and sign of a Career level: each shows while its flag is raised by a
// direction trigger the car is in.
// The flags are the run's (RunSession::guidance), cleared when the run starts: a restart inside a
// trigger ends its contact without an exit, and the old run's arrows must not show.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "state/run_session.h"

namespace bay {

class GuidanceArrows : public Component {
public:
  Object* sag = nullptr;          // the turn-right arrow
  Object* sol = nullptr;          // the turn-left arrow
  Object* ileri = nullptr;        // the straight-on arrow
  Object* SignTrigger = nullptr;  // the sign

  static void describe(Describe<GuidanceArrows>& d) {
    d.field("sag", &GuidanceArrows::sag)
        .field("sol", &GuidanceArrows::sol)
        .field("ileri", &GuidanceArrows::ileri)
        .field("yon_sign", &GuidanceArrows::SignTrigger)
        .staticField("sign", &session.guidance.sign)
        .staticField("saga_don", &session.guidance.turnRight)
        .staticField("sola_don", &session.guidance.turnLeft)
        .staticField("ileri_git", &session.guidance.straightOn);
  }

  void onFrame() override {
    const GuidanceFlags& g = session.guidance;
    show(sag, g.turnRight);
    show(sol, g.turnLeft);
    show(ileri, g.straightOn);
    show(SignTrigger, g.sign);
  }

private:
  static void show(Object* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
  }
};

}  // namespace bay
