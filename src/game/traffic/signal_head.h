// One lamp head of a junction's lights: lights the red, amber or green lamp of its
// `traffic_light` renderer (material slots 2, 3, 4) as its junction's TrafficSignal shows its
// group, on the network's clock. The signal is the nearest TrafficSignal up its parents.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"
#include "traffic/signal_phase.h"

namespace bay {

class MeshRenderer;
class TrafficNetwork;
class TrafficSignal;

class SignalHead : public Component {
public:
  int group = 0;  // which of the signal's two groups it shows

  static void describe(Describe<SignalHead>& d) { d.field("group", &SignalHead::group); }

  void onStart() override;
  void onFrame() override;

  // The colour it shows now (green when it has no signal).
  SignalColour showing() const { return shown_; }

private:
  void light(SignalColour c);
  MeshRenderer* renderer_ = nullptr;
  const TrafficNetwork* network_ = nullptr;
  const TrafficSignal* signal_ = nullptr;
  SignalColour shown_ = SignalColour::green;
  bool lit_ = false;
};

}  // namespace bay
