/*
 * Resets the panel at scene start, then watches each frame for the game losing the foreground.
 * Stored settings pick the visible steering control and the volume. The result flag and arrow
 * flags are shared statics, so they outlive a scene until cleared here.
 */
#include "controls/control_panel.h"

#include "controls/arrow_steering.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "state/persistent_keys.h"

namespace bay {

void ControlPanel::describe(Describe<ControlPanel>& d) {
  DriveButtons::describePart(d);
  GearSelector::describePart(d);
  CarSignals::describePart(d);
  DrivingAidToggles::describePart(d);
  PauseMenu::describePart(d);
  d.field("steer_left", &ControlPanel::steer_left)
      .field("steer_right", &ControlPanel::steer_right)
      .field("ok", &ControlPanel::ok)
      .field("tilt", &ControlPanel::tilt)
      .staticField("resultShown", &ControlPanel::resultShown);
}

void ControlPanel::ShowResult() {
  resultShown = true;
  // Only the held flags clear; a return already under way keeps its own flag, and steerArrows can
  // still finish it.
  ArrowSteering::sol_deger = ArrowSteering::sag_deger = false;
}

void ControlPanel::onStart() {
  pause_degeri = false;
  resultShown = false;
  releaseHeldInputs();
  showSteeringScheme();
  audio().setMasterVolume(keys::sound.read(store()));
  vehicleController = scene().findComponent<VehicleController>();
  // Must follow the lookup, whose result may be null.
  startGears(vehicleController);
}

void ControlPanel::onFrame() {
  if (input().wentToBackground()) {
    // Whatever a finger or key held lets go, and the level waits in the pause menu for the
    // player's return (no pause once it has a result).
    releaseHeldInputs();
    // An open menu is left alone; a null pauseObje still reaches Pause().
    if (!(pauseObje && pauseObje->activeSelf())) Pause();
  }
  holdBrake();
}

void ControlPanel::showSteeringScheme() {
  const int scheme = keys::control.read(store());
  // Any value outside 1 to 3 falls back to steer_left, so exactly one control is chosen: 2 picks
  // ok, 7 picks steer_left.
  show(steer_left, scheme != 1 && scheme != 2 && scheme != 3);
  show(steer_right, scheme == 1);
  show(ok, scheme == 2);
  show(tilt, scheme == 3);
}

}  // namespace bay
