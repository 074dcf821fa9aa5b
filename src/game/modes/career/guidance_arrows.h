// The guidance arrows and sign of a Career level: each shows while its flag is raised by a
// direction trigger the car is in.
// The flags are the run's (RunSession::guidance), cleared when the run starts: a restart inside a
// trigger ends its contact without an exit, and the old run's arrows must not show.
// A turn's trigger ends before its junction, so with the setting on (keys::navTurnHold) a turn
// arrow stays after its flag drops, through the junction, until the car has turned that way, has
// driven on past the junction, another hint comes up or a result panel is up. The flags themselves are left as the
// triggers set them.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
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
  Object* car = nullptr;          // the player's car: how far it has turned and driven on
  float turnMade = 55.0f;         // degrees the car turns that way for a held arrow to go
  float passed = 45.0f;           // metres from where the trigger ended for a held arrow to go

  static void describe(Describe<GuidanceArrows>& d) {
    d.field("sag", &GuidanceArrows::sag)
        .field("sol", &GuidanceArrows::sol)
        .field("ileri", &GuidanceArrows::ileri)
        .field("yon_sign", &GuidanceArrows::SignTrigger)
        .field("car", &GuidanceArrows::car)
        .field("turnMade", &GuidanceArrows::turnMade)
        .field("passed", &GuidanceArrows::passed)
        .staticField("sign", &session.guidance.sign)
        .staticField("saga_don", &session.guidance.turnRight)
        .staticField("sola_don", &session.guidance.turnLeft)
        .staticField("ileri_git", &session.guidance.straightOn);
  }

  void onStart() override;
  void onFrame() override;

private:
  enum class Held { None, Right, Left };

  void updateHeldTurn(const GuidanceFlags& now);
  static void show(Object* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
  }

  bool holdTurns_ = true;
  GuidanceFlags last_;
  Held held_ = Held::None;
  Vec3 entryForward_{0.0f, 0.0f, 1.0f};  // the car's heading when the turn's trigger was entered
  Vec3 entryRight_{-1.0f, 0.0f, 0.0f};
  Vec3 leftAt_{0.0f};  // where the car was when the trigger ended
};

}  // namespace bay
