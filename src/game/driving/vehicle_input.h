// Feeds the drive inputs to the car's physics at every physics step.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class VehicleInput : public Component {
public:
  // Drive inputs written by the controls, as 0 (released) or 1 (held).
  static inline int gaz = 0;      // forward drive pedal
  static inline int fren = 0;     // drive pedal while reverse is engaged
  static inline int elFreni = 0;  // handbrake
  static inline int brake = 0;    // brake pedal

  static void describe(Describe<VehicleInput>& d) {
    d.staticField("gaz", &gaz).staticField("fren", &fren).staticField("elFreni", &elFreni).staticField("brake", &brake);
  }
};

}  // namespace bay
