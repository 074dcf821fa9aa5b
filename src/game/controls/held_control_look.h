// On a pedal, the handbrake or an arrow button: it looks pressed while its input is held,
// whoever holds it. A finger on it presses it anyway; this shows a key or a gamepad holding it
// too, so the player sees on screen what the car is being told.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class HeldControlLook : public Component {
public:
  std::string control;  // "gas", "brake", "handbrake", "left" or "right"

  static void describe(Describe<HeldControlLook>& d) { d.field("control", &HeldControlLook::control); }

  // Whether that control's input is held now; false for a name that is none of them.
  static bool held(const std::string& control);

  void onCreated() override;
  // After the keys and the fingers have had their say this frame.
  void onLateFrame() override;
};

}  // namespace bay
