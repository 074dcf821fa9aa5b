/*
 * Each switch writes straight to the car's controller, and does nothing while no controller is
 * set.
 */
#include "controls/driving_aid_toggles.h"

namespace bay {

void DrivingAidToggles::TCSon() {
  if (vehicleController) vehicleController->tractionControl = true;
}
void DrivingAidToggles::TCSoff() {
  if (vehicleController) vehicleController->tractionControl = false;
}
void DrivingAidToggles::ABSon() {
  if (vehicleController) vehicleController->brakeAssist = true;
}
void DrivingAidToggles::ABSoff() {
  if (vehicleController) vehicleController->brakeAssist = false;
}
void DrivingAidToggles::ESPon() {
  if (!vehicleController) return;
  // ESP is a pair of controller flags rather than one, so on and off must change both or the aid
  // is left half switched.
  vehicleController->steeringLimit = true;
  vehicleController->steeringAssist = true;
}
void DrivingAidToggles::ESPoff() {
  if (!vehicleController) return;
  vehicleController->steeringLimit = false;
  vehicleController->steeringAssist = false;
}

}  // namespace bay
