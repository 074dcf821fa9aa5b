// A city map's road network: on the map's "Traffic" object, over its Lane and TrafficSignal
// children. It reads them when created, so the graph is there before anything starts, and it
// keeps the clock the lights run on (game seconds since the network was created).
//
// It also runs the traffic cars that drive on it: every fixed step each car reads where the
// others are, then all of them move, so no car sees another's half-finished step.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/registry.h"
#include "traffic/lane_graph.h"
#include "traffic/signal_phase.h"

namespace bay {

class TrafficSignal;
class TrafficCar;
class Object;

// What the cars need to know of a lane beyond its data, worked out once from the geometry.
struct LaneTopology {
  std::vector<int> previous;   // lane indices leading into this one
  std::vector<int> conflicts;  // connectors of the same junction that cross or merge with it
  // Connectors leaving from the same stop line, with the distance they run side by side.
  std::vector<std::pair<int, float>> siblings;
  float cornerSpeed = 1e9f;  // m/s a car can take its sharpest bend at
};

class TrafficNetwork : public Component {
public:
  bool debugDraw = false;  // the lane graph drawn over the 3D view (key G toggles it)

  static void describe(Describe<TrafficNetwork>& d) { d.field("debugDraw", &TrafficNetwork::debugDraw); }

  void onCreated() override;
  void onFixedStep() override;
  void onFrame() override;
  void onLateFrame() override;
  void onImmediateDraw() override;
  void onDestroyed() override;

  const LaneGraph& graph() const { return graph_; }
  // Seconds on the lights' clock.
  double clock() const;
  // The colour a lane's signal shows it now; green for a lane no signal guards.
  SignalColour colourFor(const LaneInfo& lane) const;
  SignalColour colourOf(int signal, int group) const;
  const TrafficSignal* signal(int id) const;

  // Lanes by their place in graph().lanes() (-1: no such id).
  int indexOf(int laneId) const;
  const LaneInfo& laneAt(int index) const { return graph_.lanes()[std::size_t(index)]; }
  const LaneTopology& topology(int index) const { return topology_[std::size_t(index)]; }
  // True when cars on these two connectors (by id) could touch: they cross, merge or run close.
  bool conflicting(int laneA, int laneB) const;

  // The cars driving on the network, in the order they joined.
  const std::vector<TrafficCar*>& cars() const { return cars_; }
  // The cars whose centre is on a lane, as of the start of this step.
  const std::vector<TrafficCar*>& carsOn(int index) const { return onLane_[std::size_t(index)]; }
  void addCar(TrafficCar& car);
  void removeCar(TrafficCar& car);
  // The player's car this step (tagged "Player"), or nullptr.
  Object* player() const { return player_; }

  // Connectors a car holds: it is on it or has been let onto it.
  bool connectorHeld(int index, const TrafficCar* except) const;

private:
  void buildTopology();
  LaneGraph graph_;
  std::unordered_map<int, const TrafficSignal*> signals_;
  std::unordered_map<int, int> indexOf_;
  std::vector<LaneTopology> topology_;
  std::vector<std::vector<TrafficCar*>> onLane_;
  std::vector<int> held_;  // per lane: how many cars hold it
  std::vector<TrafficCar*> cars_;
  Object* player_ = nullptr;
  std::uint64_t joined_ = 0;
  float sinceStep_ = 0.0f;  // game seconds the frame has run past the last step, as the engine counts them
  double createdAt_ = 0.0;
};

}  // namespace bay
