// The control panel's driving aid switches: traction control, ABS and ESP on the car's
// controller, the only thing on the panel that talks to the car itself.
#pragma once

#include "platform/registry.h"
#include "platform/vehicle_controller.h"

namespace bay {

class DrivingAidToggles {
public:
  VehicleController* vehicleController = nullptr;  // found at scene start

  void TCSon();
  void TCSoff();
  void ABSon();
  void ABSoff();
  void ESPon();
  void ESPoff();

protected:
  template <class T>
  static void describePart(Describe<T>& d) {
    d.field("vehicleController", &DrivingAidToggles::vehicleController);
    d.op("TCSon", &DrivingAidToggles::TCSon)
        .op("TCSoff", &DrivingAidToggles::TCSoff)
        .op("ABSon", &DrivingAidToggles::ABSon)
        .op("ABSoff", &DrivingAidToggles::ABSoff)
        .op("ESPon", &DrivingAidToggles::ESPon)
        .op("ESPoff", &DrivingAidToggles::ESPoff);
  }
};

}  // namespace bay
