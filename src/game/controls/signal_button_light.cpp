/*
 * Each late frame the panel's flag for the named signal decides both pictures; without a panel, or
 * with an unknown name, both stay hidden.
 */
#include "controls/signal_button_light.h"

#include "platform/log.h"

namespace bay {

void SignalButtonLight::onCreated() {
  if (signal != "left" && signal != "right" && signal != "hazard")
    log().error("SignalButtonLight on " + object().name() + ": no signal called \"" + signal +
                "\" (left, right, hazard)");
}

bool SignalButtonLight::signalOn() const {
  if (!panel) return false;
  if (signal == "left") return panel->buttonPressedLeft;
  if (signal == "right") return panel->buttonPressedRight;
  if (signal == "hazard") return panel->buttonPressedAll;
  return false;
}

void SignalButtonLight::onLateFrame() {
  const bool running = signalOn();
  if (on) on->setActive(running);
  // The signal is tested too, so a lamp still active after it stops can't keep the button lit.
  if (lit) lit->setActive(running && lamp && lamp->activeSelf());
}

}  // namespace bay
