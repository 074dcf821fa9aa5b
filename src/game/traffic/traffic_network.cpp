#include "traffic/traffic_network.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"
#include "traffic/lane.h"
#include "traffic/traffic_signal.h"

namespace bay {

namespace {
template <class T>
void collect(Object& o, std::vector<const T*>& out) {
  if (const T* c = o.getComponent<T>()) out.push_back(c);
  for (const auto& child : o.children()) collect(*child, out);
}
}  // namespace

void TrafficNetwork::onCreated() {
  createdAt_ = time().gameTime();
  std::vector<const Lane*> lanes;
  collect(object(), lanes);
  std::vector<std::string> errors;
  graph_.build(lanes, &errors);
  for (const std::string& e : errors) log().error("TrafficNetwork " + object().name() + ": " + e);
  std::vector<const TrafficSignal*> signals;
  collect(object(), signals);
  signals_.clear();
  for (const TrafficSignal* s : signals) {
    if (!signals_.emplace(s->id, s).second)
      log().error("TrafficNetwork " + object().name() + ": signal " + std::to_string(s->id) + " is there twice");
  }
}

double TrafficNetwork::clock() const { return time().gameTime() - createdAt_; }

const TrafficSignal* TrafficNetwork::signal(int id) const {
  auto it = signals_.find(id);
  return it == signals_.end() ? nullptr : it->second;
}

SignalColour TrafficNetwork::colourOf(int id, int group) const {
  const TrafficSignal* s = signal(id);
  return s ? s->timing().colourAt(group, clock()) : SignalColour::green;
}

SignalColour TrafficNetwork::colourFor(const LaneInfo& lane) const {
  return lane.signal < 0 ? SignalColour::green : colourOf(lane.signal, lane.group);
}

}  // namespace bay
