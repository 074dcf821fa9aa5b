// One lane of a city map's road network, authored with the map: a centreline in the driving
// direction, its speed limit, the lanes it leads into and the signal that guards its end.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace bay {

class Lane : public Component {
public:
  int id = -1;               // unique within the map
  std::vector<Vec3> points;  // centreline, world metres, in the driving direction
  float speed = 13.9f;       // limit, m/s
  std::vector<int> next;     // lanes this one leads into; empty: a dead end
  int signal = -1;           // the TrafficSignal guarding this lane's end (its last point is the stop line)
  int group = 0;             // which of the signal's two groups this lane follows
  bool yield = false;        // gives way before it enters a next lane (side road of a T, roundabout entry)
  int junction = -1;         // the junction box a connector lane crosses; -1 on a road

  static void describe(Describe<Lane>& d) {
    d.field("id", &Lane::id)
        .field("points", &Lane::points)
        .field("speed", &Lane::speed)
        .field("next", &Lane::next)
        .field("signal", &Lane::signal)
        .field("group", &Lane::group)
        .field("yield", &Lane::yield)
        .field("junction", &Lane::junction);
  }
};

}  // namespace bay
