/*
 * Switches traction control off on the scene's vehicle controller; without one, only the toggle
 * and countdown change.
 */
#include "gameplay/drift_menu.h"

#include "platform/scene.h"

namespace bay {

void Drift_Menu::onStart() {
  vehicleController = scene().findComponent<VehicleController>();
  if (TCSoff) TCSoff->setActive(true);
  if (TCSon) TCSon->setActive(false);
  if (vehicleController) vehicleController->tractionControl = false;
  hideCountdown();
}

}  // namespace bay
