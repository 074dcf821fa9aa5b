// On the player's car: hands the drive inputs the controls wrote to the car's physics at every
// physics step. The controls never talk to the car; they write these statics and steer's angle.
#pragma once

#include "platform/component.h"
#include "platform/key_field.h"
#include "platform/registry.h"
#include "platform/vehicle_controller.h"
#include "state/run_session.h"

namespace bay {

class VehicleInput : public Component {
public:
  // Drive inputs written by the controls, as 0 (released) or 1 (held); the run's (RunSession::drive).
  static inline int& gaz = session.drive.forward;        // forward drive pedal
  static inline int& fren = session.drive.reverse;       // drive pedal while reverse is engaged
  static inline int& elFreni = session.drive.handbrake;  // handbrake
  static inline int& brake = session.drive.brake;        // brake pedal

  VehicleController* target = nullptr;      // the car; the one on this object when none is set
  bool continuousForwardAndReverse = true;  // one drive pedal that brakes before it turns round
  Key resetVehicleKey = Key::Return;

  static void describe(Describe<VehicleInput>& d) {
    d.staticField("gaz", &gaz).staticField("fren", &fren).staticField("elFreni", &elFreni).staticField("brake", &brake);
    d.field("target", &VehicleInput::target)
        .field("continuousForwardAndReverse", &VehicleInput::continuousForwardAndReverse)
        .field("resetVehicleKey", &VehicleInput::resetVehicleKey);
  }

  struct Pedals {
    float throttle = 0.0f;
    float brake = 0.0f;
  };
  // Throttle and brake from the pedals: with one drive pedal that first brakes a car still
  // rolling back (continuous), or with separate forward and reverse pedals (`reverseHeld`: a
  // Control key held asks for reverse).
  static Pedals continuousPedals(int gaz, int fren, int brake, float forwardSpeed);
  static Pedals separatePedals(int gaz, int fren, bool reverseHeld);

  void onEnabled() override;
  void onFrame() override;      // the reset key
  void onFixedStep() override;  // the inputs, then a reset asked for since the last step

private:
  bool m_doReset = false;
};

}  // namespace bay
