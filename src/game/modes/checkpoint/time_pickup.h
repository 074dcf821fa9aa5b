// A time pickup of a Checkpoint level: fills the time bar and moves to another of its places.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

class TimePickup : public Component {
public:
  std::vector<Object*> pos;  // the four places the pickup can stand
  Image* timeBar = nullptr;  // the time bar, found through the object "timeBar"
  Object* time_ = nullptr;   // the object "timeBar"
  int rnd = 0;               // the place drawn at start; later draws are compared with it
  int rnd2 = 0;              // the last place drawn on a pickup
  bool next = false;         // a pickup may count: false from a counted entry until the car leaves

  static void describe(Describe<TimePickup>& d) {
    d.field("pos", &TimePickup::pos)
        .field("rnd", &TimePickup::rnd)
        .field("rnd2", &TimePickup::rnd2)
        .field("next", &TimePickup::next);
  }

  void onStart() override;
  void onTriggerEnter(const Contact& c) override;
  void onTriggerExit(const Contact& c) override;

private:
  void moveTo(int place);
};

}  // namespace bay
