/*
 * startGears picks what the player sees from the saved gearbox choice; after that each face press
 * hides that face and shows the other. The resulting vitesDurumu is what the drive pedal reads in
 * automatic.
 */
#include "controls/gear_selector.h"

#include "driving/gear_box.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "state/persistent_keys.h"

namespace bay {

void GearSelector::startGears(VehicleController* car) {
  vitesDurumu = false;

  vites_r = owner().scene().findWithTag("vitesr");
  vites_d = owner().scene().findWithTag("vitesd");
  gearManuel = owner().scene().findWithTag("manuelGear");
  show(vites_d, true);
  show(vites_r, false);

  GearBox* gearBox = car ? car->object().getComponent<GearBox>() : nullptr;
  isManuel = keys::manuelGear.read(owner().store()) != 0;
  if (isManuel) {
    show(vites_d, false);
    show(vites_r, false);
    show(gearManuel, true);
  } else {
    show(gearManuel, false);
  }
  // Set either way, so a GearBox left enabled in the scene stops working in automatic.
  if (gearBox) gearBox->setEnabled(isManuel);
}

void GearSelector::Vites_D() {
  vitesDurumu = true;
  show(vites_d, false);
  show(vites_r, true);
}

void GearSelector::Vites_R() {
  vitesDurumu = false;
  show(vites_d, true);
  show(vites_r, false);
}

}  // namespace bay
