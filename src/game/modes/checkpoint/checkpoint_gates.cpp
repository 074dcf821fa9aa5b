/*
 * Publishes a Checkpoint level's time limit and gate count to the session, puts the car at the
 * start and moves one marker from gate to gate. GateTrigger raises the shared next-gate index and
 * then calls NextPoint, which places the marker and counts the pass that CheckpointManager
 * compares with the gate total.
 */
#include "modes/checkpoint/checkpoint_gates.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace bay {

void CheckpointGates::describe(Describe<CheckpointGates>& d) {
  d.field("pt", &CheckpointGates::pt)
      .field("levelTime", &CheckpointGates::levelTime)
      .field("carPos", &CheckpointGates::carPos)
      .op("NextPoint", &CheckpointGates::NextPoint)
      .staticField("time", &session.checkpoint.timeLimit)
      .staticField("cp_total", &session.checkpoint.gates)
      .staticField("cp_point", &session.checkpoint.passed);
}

void CheckpointGates::onCreated() {
  session.checkpoint.timeLimit = levelTime;
  car = scene().find("Car_0");
  session.checkpoint.gates = int(pt.size());
}

void CheckpointGates::onStart() {
  current_point = scene().findWithTag("cp");
  if (!current_point) log().error("Checkpoint " + object().name() + ": no marker tagged \"cp\" in the scene");
  if (pt.empty()) log().error("Checkpoint " + object().name() + ": the level lists no gates");
  moveMarkerTo(0);
  if (car && carPos) {
    car->transform().setPosition(carPos->transform().position());
    car->transform().setRotation(carPos->transform().rotation());
  }
}

void CheckpointGates::moveMarkerTo(std::size_t gate) {
  if (current_point && gate < pt.size() && pt[gate])
    current_point->transform().setPosition(pt[gate]->transform().position());
}

void CheckpointGates::NextPoint() {
  int& n = session.checkpoint.nextGate;
  // With three gates the index arrives as 1, 2, then 3: at 3 it equals the size, so marker and
  // index go back to 0.
  if (n == int(pt.size())) {
    moveMarkerTo(0);
    n = 0;
  } else if (n >= 0) {
    moveMarkerTo(std::size_t(n));
  }
  // Not wrapped with the index, so it can reach the total that wins.
  ++session.checkpoint.passed;
}

}  // namespace bay
