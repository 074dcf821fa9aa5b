#include "modes/checkpoint/checkpoint_gates.h"

#include "modes/checkpoint/gate_trigger.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace bay {

void CheckpointGates::describe(Describe<CheckpointGates>& d) {
  d.field("pt", &CheckpointGates::pt)
      .field("levelTime", &CheckpointGates::levelTime)
      .field("carPos", &CheckpointGates::carPos)
      .op("NextPoint", &CheckpointGates::NextPoint)
      .staticField("time", &time)
      .staticField("cp_total", &cp_total)
      .staticField("cp_point", &cp_point);
}

void CheckpointGates::onCreated() {
  time = levelTime;
  car = scene().find("Car_0");
  cp_total = int(pt.size());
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
  cp_point = 0;
}

void CheckpointGates::moveMarkerTo(std::size_t gate) {
  if (current_point && gate < pt.size() && pt[gate])
    current_point->transform().setPosition(pt[gate]->transform().position());
}

void CheckpointGates::NextPoint() {
  const int n = GateTrigger::point_number;
  if (n == int(pt.size())) {
    moveMarkerTo(0);
    GateTrigger::point_number = 0;
  } else if (n >= 0) {
    moveMarkerTo(std::size_t(n));
  }
  ++cp_point;
}

}  // namespace bay
