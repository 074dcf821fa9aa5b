// The control panel of the gameplay scene, assembled from its parts: the drive buttons (pedals
// and arrows), the gear selector, the car's signals and horn, the driving aid switches and the
// pause menu. Scenes and scenarios know it as one component, "button_ic", with every part's
// fields, operations and statics. The panel never drives the car: the drive buttons write the
// shared drive statics that the car's input component reads at each physics step; only the aid
// switches touch the car's controller. At scene start it shows the steering scheme and the
// gearbox the player chose in the menu.
#pragma once

#include "controls/car_signals.h"
#include "controls/drive_buttons.h"
#include "controls/driving_aid_toggles.h"
#include "controls/gear_selector.h"
#include "controls/pause_menu.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace bay {

class ControlPanel : public Component,
                     public DriveButtons,
                     public GearSelector,
                     public CarSignals,
                     public DrivingAidToggles,
                     public PauseMenu {
public:
  Object* steer_left = nullptr;
  Object* steer_right = nullptr;
  Object* ok = nullptr;  // the arrow buttons
  Object* tilt = nullptr;

  // The mode managers' result step tells the controls here: the run is over, and the arrows a
  // finger or key still holds let go (the manager zeroes the pedals and the wheel itself).
  static void ShowResult();

  static void describe(Describe<ControlPanel>& d);

  void onStart() override;
  void onFrame() override;

protected:
  Component& owner() override { return *this; }
  const GearSelector& gears() const override { return *this; }

private:
  void showSteeringScheme();
};

}  // namespace bay
