// Drift's manager: the run starts with traction control off (and its toggle showing so), since
// the aid would cut the power that holds a slide. The player may switch it on again.
#pragma once

#include "modes/untimed/untimed_run_manager.h"
#include "platform/vehicle_controller.h"

namespace bay {

class DriftManager : public UntimedRunManager {
public:
  Object* TCSon = nullptr;   // the control panel's traction toggle, "on" face
  Object* TCSoff = nullptr;  // its "off" face

  static void describe(Describe<DriftManager>& d) {
    describeRun(d);
    d.field("TCSon", &DriftManager::TCSon).field("TCSoff", &DriftManager::TCSoff);
  }
  void onStart() override;

  VehicleController* controller() const { return vehicleController; }

private:
  VehicleController* vehicleController = nullptr;
};

}  // namespace bay
