/*
 * Each press sets a shared static and its _Cek partner clears it. Presses are ignored once the
 * level has a result, but releases still work, so a control held at that moment can be let go. The
 * brake takes one step more: Fren only sets frenDurumu, and holdBrake must run each frame to carry
 * it to VehicleInput::brake.
 */
#include "controls/drive_buttons.h"

#include "controls/arrow_steering.h"
#include "controls/steering_wheel.h"
#include "controls/vehicle_input.h"
#include "driving/gear_box.h"

namespace bay {

void DriveButtons::releaseHeldInputs() {
  VehicleInput::gaz = VehicleInput::fren = VehicleInput::elFreni = VehicleInput::brake = 0;
  frenDurumu = false;
  ArrowSteering::sol_deger = ArrowSteering::sag_deger = ArrowSteering::sol_deger2 = ArrowSteering::sag_deger2 = false;
  SteeringWheel::wheelAngle = 0.0f;
}

void DriveButtons::holdBrake() { VehicleInput::brake = frenDurumu ? 1 : 0; }

// --- Pedals ---

void DriveButtons::Gaz() {
  if (resultShown) return;
  // The demand goes where the gear says at the moment the pedal goes down.
  if (gears().isManuel) {
    // Gear 0 matches neither branch, so the pedal demands nothing in neutral.
    if (GearBox::manuelGear >= 1)
      VehicleInput::gaz = 1;
    else if (GearBox::manuelGear <= -1)
      VehicleInput::fren = 1;
  } else if (gears().vitesDurumu) {
    VehicleInput::fren = 1;
  } else {
    VehicleInput::gaz = 1;
  }
}

void DriveButtons::Gaz_Cek() {
  // Both demands go, because the gear may have changed since the press: a pedal pressed in D and
  // let go in R would otherwise leave gaz at 1.
  VehicleInput::gaz = 0;
  VehicleInput::fren = 0;
}

void DriveButtons::Fren() {
  if (resultShown) return;
  frenDurumu = true;
  show(stop, true);
}

void DriveButtons::Fren_Cek() {
  frenDurumu = false;
  show(stop, false);
}

void DriveButtons::El_Fren() {
  if (!resultShown) VehicleInput::elFreni = 1;
}
void DriveButtons::El_Fren_Cek() { VehicleInput::elFreni = 0; }

// --- Arrows ---

void DriveButtons::Sol() {
  if (!resultShown) ArrowSteering::sol_deger = true;
}
void DriveButtons::Sol_Cek() {
  ArrowSteering::sol_deger = false;
  ArrowSteering::sol_deger2 = true;
}
void DriveButtons::Sag() {
  if (!resultShown) ArrowSteering::sag_deger = true;
}
void DriveButtons::Sag_Cek() {
  ArrowSteering::sag_deger = false;
  ArrowSteering::sag_deger2 = true;
}

}  // namespace bay
