// The control panel's gear selector: the D/R faces of the automatic gearbox or, with the manual
// gearbox chosen in the menu, the lever in their place. The lever's shifts are the GearBox's own
// operations; the panel only shows the lever and switches the GearBox on with it.
#pragma once

#include "controls/panel_part.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/vehicle_controller.h"

namespace bay {

class GearSelector : public PanelPart {
public:
  Object* vites_d = nullptr;     // the selector's D face (tag "vitesd" at start)
  Object* vites_r = nullptr;     // ... and its R face (tag "vitesr")
  Object* gearManuel = nullptr;  // the manual lever (tag "manuelGear")
  bool vitesDurumu = false;      // false: D engaged, true: R engaged
  bool isManuel = false;

  void Vites_D();  // engages reverse (the D face was pressed)
  void Vites_R();  // engages forward

protected:
  template <class T>
  static void describePart(Describe<T>& d) {
    d.field("vites_d", &GearSelector::vites_d)
        .field("vites_r", &GearSelector::vites_r)
        .field("gearManuel", &GearSelector::gearManuel)
        .field("vitesDurumu", &GearSelector::vitesDurumu)
        .field("isManuel", &GearSelector::isManuel);
    d.op("Vites_D", &GearSelector::Vites_D).op("Vites_R", &GearSelector::Vites_R);
  }

  // At scene start: D engaged, and the faces or the lever as the menu's gearbox setting says,
  // with the car's GearBox (if it has one) working only for the lever.
  void startGears(VehicleController* car);
};

}  // namespace bay
