#include "modes/untimed/drift_manager.h"

#include "platform/scene.h"

namespace bay {

void DriftManager::onStart() {
  vehicleController = scene().findComponent<VehicleController>();
  if (TCSoff) TCSoff->setActive(true);
  if (TCSon) TCSon->setActive(false);
  if (vehicleController) vehicleController->tractionControl = false;
  hideCountdown();
}

}  // namespace bay
