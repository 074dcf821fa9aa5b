// Keyboard and gamepad play on the desktop, through the very operations the on-screen controls
// call: a key going down presses the control, going up releases it. The arrows' steering runs
// here too when the arrow buttons are not the chosen scheme, so the keys steer in every scheme.
// Once the level has a result the keys let go of what they hold and press nothing more.
//
//   W / Up, right trigger      drive pedal          S / Down, left trigger   brake
//   Space, gamepad A           handbrake            A / D, Left / Right, d-pad, stick   steer
//   Q / E, shoulders           gear down / up (automatic: R / D)
//   H, gamepad X               horn                 Z / X / V                left / right signal, hazard
//   Esc, gamepad Start         pause or continue    C, gamepad Y             camera view
//   Return                     put the car back on its wheels
#pragma once

#include "controls/control_panel.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class DesktopControls : public Component {
public:
  ControlPanel* panel = nullptr;  // the control panel; the one on this object when none is set

  static void describe(Describe<DesktopControls>& d) { d.field("panel", &DesktopControls::panel); }

  void onEnabled() override;
  void onFrame() override;

private:
  // A control held by any of its keys: pressed on the first, released after the last.
  struct Held {
    bool on = false;
    // Returns +1 when it went down this frame, -1 when it came up, 0 otherwise.
    int update(bool now) {
      const int edge = now == on ? 0 : (now ? 1 : -1);
      on = now;
      return edge;
    }
  };
  void shift(bool up);
  void letGo();
  Held gas_, brake_, handbrake_, left_, right_, gearUp_, gearDown_, horn_, pause_, view_;
};

}  // namespace bay
