// Keyboard and gamepad play on the desktop, through the very operations the on-screen controls
// call: a key going down presses the control, going up releases it. The arrows' steering runs
// here too when the arrow buttons are not the chosen scheme, so the keys steer in every scheme,
// with the keys' own steering feel (with the arrow buttons shown, the buttons' feel).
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
  void onStart() override;  // the keys' steering feel
  void onFrame() override;

  // What a control's keys and buttons did since the last frame: held now or gone down (a tap
  // whose down and up both came between two frames still counts), and whether one went down.
  struct Reading {
    bool now = false;
    bool fresh = false;
    Reading operator|(Reading o) const { return {now || o.now, fresh || o.fresh}; }
  };

private:
  // A control held by any of its keys: pressed on the first, released after the last. A key
  // that goes down again while the control still counts as held from a tap is a new press.
  struct Held {
    bool on = false;
    // Returns +1 when it was pressed this frame, -1 when it was let go, 0 otherwise.
    int update(Reading r) {
      const int edge = r.now && (!on || r.fresh) ? 1 : (!r.now && on ? -1 : 0);
      on = r.now;
      return edge;
    }
  };
  void shift(bool up);
  void letGo();
  Held gas_, brake_, handbrake_, left_, right_, gearUp_, gearDown_, horn_, pause_, view_;
};

}  // namespace bay
