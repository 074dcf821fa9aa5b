// Drift's manager: the run starts with traction control off (and its toggle showing so), since
// the aid would cut the power that holds a slide. The player may switch it on again.
#pragma once

#include "gameplay/free_menu.h"
#include "platform/vehicle_controller.h"

namespace bay {

class Drift_Menu : public UntimedRunMenu {
public:
  Object* TCSon = nullptr;   // the control panel's traction toggle, "on" face
  Object* TCSoff = nullptr;  // its "off" face

  static void describe(Describe<Drift_Menu>& d) {
    describeRun(d);
    d.field("TCSon", &Drift_Menu::TCSon).field("TCSoff", &Drift_Menu::TCSoff);
  }
  void onStart() override;

  VehicleController* controller() const { return vehicleController; }

private:
  VehicleController* vehicleController = nullptr;
};

}  // namespace bay
