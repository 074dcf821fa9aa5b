/*
 * Puts the car at the start and moves one marker from gate to gate. onCreated fills the time and
 * cp_total statics that checkpoint_menu relies on, and NextPoint raises cp_point towards that
 * total.
 */
#include "gameplay/checkpoint.h"

#include "gameplay/point.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace bay {

void Checkpoint::describe(Describe<Checkpoint>& d) {
  d.field("pt", &Checkpoint::pt)
      .field("levelTime", &Checkpoint::levelTime)
      .field("carPos", &Checkpoint::carPos)
      .op("NextPoint", &Checkpoint::NextPoint)
      .staticField("time", &time)
      .staticField("cp_total", &cp_total)
      .staticField("cp_point", &cp_point);
}

void Checkpoint::onCreated() {
  time = levelTime;
  car = scene().find("Car_0");
  cp_total = int(pt.size());
}

void Checkpoint::onStart() {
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

void Checkpoint::moveMarkerTo(std::size_t gate) {
  // An index past the end or an empty slot leaves the marker where it stands.
  if (current_point && gate < pt.size() && pt[gate])
    current_point->transform().setPosition(pt[gate]->transform().position());
}

void Checkpoint::NextPoint() {
  // With five gates, 2 sends the marker to pt[2], the third gate; 5 is past the last, so the
  // marker returns to pt[0] and the index to 0.
  const int n = point::point_number;
  if (n == int(pt.size())) {
    moveMarkerTo(0);
    point::point_number = 0;
  } else if (n >= 0) {
    moveMarkerTo(std::size_t(n));
  }
  // Counts every call, even one that moved no marker.
  ++cp_point;
}

}  // namespace bay
