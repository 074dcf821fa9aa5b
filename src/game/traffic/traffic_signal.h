// The lights of one junction. Lanes name it by id; its heads (SignalHead children) show it.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"
#include "traffic/signal_phase.h"

namespace bay {

class TrafficSignal : public Component {
public:
  int id = -1;
  float offset = 0.0f;  // seconds this junction's cycle runs ahead of the network clock
  float green = 14.0f;
  float amber = 3.0f;
  float allRed = 2.0f;

  SignalTiming timing() const { return {offset, green, amber, allRed}; }

  static void describe(Describe<TrafficSignal>& d) {
    d.field("id", &TrafficSignal::id)
        .field("offset", &TrafficSignal::offset)
        .field("green", &TrafficSignal::green)
        .field("amber", &TrafficSignal::amber)
        .field("allRed", &TrafficSignal::allRed);
  }
};

}  // namespace bay
