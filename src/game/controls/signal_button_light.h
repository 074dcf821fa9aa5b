// On a signal button (left, right, hazard): the button lights while its signal is on and blinks
// with it, so the player sees which signal runs without looking at the dashboard. `on` shows
// while the signal is on, `lit` while it is on and its lamp is lit.
#pragma once

#include <string>

#include "controls/control_panel.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace bay {

class SignalButtonLight : public Component {
public:
  ControlPanel* panel = nullptr;
  std::string signal;      // "left", "right" or "hazard"
  Object* lamp = nullptr;  // the picture that blinks with the signal
  Object* on = nullptr;    // optional
  Object* lit = nullptr;   // optional

  static void describe(Describe<SignalButtonLight>& d) {
    d.field("panel", &SignalButtonLight::panel)
        .field("signal", &SignalButtonLight::signal)
        .field("lamp", &SignalButtonLight::lamp)
        .field("on", &SignalButtonLight::on)
        .field("lit", &SignalButtonLight::lit);
  }

  void onCreated() override;
  // After the blink routine has turned the lamp this frame.
  void onLateFrame() override;

private:
  bool signalOn() const;
};

}  // namespace bay
