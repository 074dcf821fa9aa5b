// The buttons that drive the car: the drive pedal, the brake, the handbrake and the steering
// arrows. None of them touches the car: they write the shared drive statics that the car's
// VehicleInput (and, for the arrows, ArrowSteering) reads. The arrows belong here rather than
// with the steering schemes because they work as the pedals do: held while a finger is down,
// not pressed once the level has a result, and released with the pedals at every start.
#pragma once

#include "controls/gear_selector.h"
#include "controls/panel_part.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "state/run_session.h"

namespace bay {

class DriveButtons : public PanelPart {
public:
  Object* stop = nullptr;  // brake lights, optional

  // Every drive input a finger or a key holds, released, and the wheel straight: a press whose
  // release went with the last scene would otherwise drive the next one.
  static void releaseHeldInputs();

  void Gaz();
  void Gaz_Cek();
  void Fren();
  void Fren_Cek();
  void El_Fren();
  void El_Fren_Cek();
  void Sol();
  void Sol_Cek();
  void Sag();
  void Sag_Cek();

protected:
  template <class T>
  static void describePart(Describe<T>& d) {
    d.field("stop", &DriveButtons::stop).staticField("frenDurumu", &DriveButtons::frenDurumu);
    d.op("Gaz", &DriveButtons::Gaz)
        .op("Gaz_Cek", &DriveButtons::Gaz_Cek)
        .op("Fren", &DriveButtons::Fren)
        .op("Fren_Cek", &DriveButtons::Fren_Cek)
        .op("El_Fren", &DriveButtons::El_Fren)
        .op("El_Fren_Cek", &DriveButtons::El_Fren_Cek)
        .op("Sol", &DriveButtons::Sol)
        .op("Sol_Cek", &DriveButtons::Sol_Cek)
        .op("Sag", &DriveButtons::Sag)
        .op("Sag_Cek", &DriveButtons::Sag_Cek);
  }

  // The drive pedal goes where the selector's gear says.
  virtual const GearSelector& gears() const = 0;
  // Every frame: the brake pedal into VehicleInput.brake.
  void holdBrake();

private:
  static inline bool& frenDurumu = session.drive.brakePedal;  // the brake pedal, copied each frame to the car
};

}  // namespace bay
