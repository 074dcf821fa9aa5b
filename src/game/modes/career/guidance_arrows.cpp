/*
 * Each frame turns the run's guidance flags into visible arrows, adding a held turn on top of
 * them. Comparing the flags with last frame's finds the moment one rises or drops: a rise records
 * the car's heading, a drop starts the hold.
 */
#include "modes/career/guidance_arrows.h"

#include <cmath>

#include "modes/shared/edge_arrow_placement.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "state/persistent_keys.h"

namespace bay {

void GuidanceArrows::onStart() {
  holdTurns_ = keys::navTurnHold.read(store()) != 0;
  if (!car) car = scene().find("Car_0");
  // A flag already up at the start is not taken for a fresh rise.
  last_ = session.guidance;
}

void GuidanceArrows::updateHeldTurn(const GuidanceFlags& now) {
  const Transform* t = car ? &car->transform() : nullptr;
  const bool rose = (now.turnRight && !last_.turnRight) || (now.turnLeft && !last_.turnLeft) ||
                    (now.straightOn && !last_.straightOn) || (now.sign && !last_.sign);
  if (rose) held_ = Held::None;
  if (t && ((now.turnRight && !last_.turnRight) || (now.turnLeft && !last_.turnLeft))) {
    entryForward_ = t->forward();
    entryRight_ = t->right();
  }
  // A new hint in the same frame as a drop wins, so nothing is held then. Without a car the arrows
  // just follow their flags.
  if (holdTurns_ && t && !rose) {
    if (last_.turnRight && !now.turnRight) held_ = Held::Right, leftAt_ = t->position();
    if (last_.turnLeft && !now.turnLeft) held_ = Held::Left, leftAt_ = t->position();
  }
  last_ = now;
  if (held_ == Held::None || !t) return;
  // How far the car's heading has swung from the one it entered with, positive to the right.
  const float swung = groundBearing(Vec3(0.0f), entryForward_, entryRight_, t->forward());
  // With turnMade at 55, a swing of 60 ends a held right turn, and -60 a left one.
  const bool turned = held_ == Held::Right ? swung >= turnMade : swung <= -turnMade;
  const Vec3 d = t->position() - leftAt_;
  if (turned || std::hypot(d.x, d.z) >= passed || session.results.resultShown) held_ = Held::None;
}

void GuidanceArrows::onFrame() {
  const GuidanceFlags& g = session.guidance;
  updateHeldTurn(g);
  show(sag, g.turnRight || held_ == Held::Right);
  show(sol, g.turnLeft || held_ == Held::Left);
  show(ileri, g.straightOn);
  show(SignTrigger, g.sign);
}

}  // namespace bay
