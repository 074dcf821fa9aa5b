// A city map's road network: on the map's "Traffic" object, over its Lane and TrafficSignal
// children. It reads them when created, so the graph is there before anything starts, and it
// keeps the clock the lights run on (game seconds since the network was created).
#pragma once

#include <unordered_map>

#include "platform/component.h"
#include "platform/registry.h"
#include "traffic/lane_graph.h"
#include "traffic/signal_phase.h"

namespace bay {

class TrafficSignal;

class TrafficNetwork : public Component {
public:
  static void describe(Describe<TrafficNetwork>&) {}

  void onCreated() override;

  const LaneGraph& graph() const { return graph_; }
  // Seconds on the lights' clock.
  double clock() const;
  // The colour a lane's signal shows it now; green for a lane no signal guards.
  SignalColour colourFor(const LaneInfo& lane) const;
  SignalColour colourOf(int signal, int group) const;
  const TrafficSignal* signal(int id) const;

private:
  LaneGraph graph_;
  std::unordered_map<int, const TrafficSignal*> signals_;
  double createdAt_ = 0.0;
};

}  // namespace bay
