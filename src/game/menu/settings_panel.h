// The settings panel: the steering scheme, the gearbox, the automatic resolution and the volume,
// each stored the moment it changes. A part of the Menu component (menu/main_menu.h).
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

class SettingsPanel {
public:
  std::vector<UiRect*> kutu;        // the four steering-scheme places
  Object* kutu_ = nullptr;          // the frame that moves onto the chosen scheme
  Object* gearTick = nullptr;       // shown while the manual gearbox is chosen
  Object* autoScaleTick = nullptr;  // shown while the automatic resolution is on
  Slider* sound = nullptr;          // volume

  template <class T>
  static void describePart(Describe<T>& d) {
    d.field("kutu", &SettingsPanel::kutu)
        .field("kutu_", &SettingsPanel::kutu_)
        .field("gearTick", &SettingsPanel::gearTick)
        .field("autoScaleTick", &SettingsPanel::autoScaleTick)
        .field("sound", &SettingsPanel::sound)
        .op("SteeringLeft", &SettingsPanel::SteeringLeft)
        .op("SteeringRight", &SettingsPanel::SteeringRight)
        .op("Ok", &SettingsPanel::Ok)
        .op("Tilt", &SettingsPanel::Tilt)
        .op("Slider_sound", &SettingsPanel::Slider_sound)
        .op("ManuelGear", &SettingsPanel::ManuelGear)
        .op("AutoScale", &SettingsPanel::AutoScale);
  }

  void SteeringLeft();
  void SteeringRight();
  void Ok();
  void Tilt();
  void Slider_sound();
  void ManuelGear();
  void AutoScale();

protected:
  ~SettingsPanel() = default;
  // The component this is part of, for its store, tweens and sound.
  virtual Component& owner() = 0;
  // Shows the stored settings when the menu starts.
  void showStoredSettings();

private:
  void chooseScheme(int scheme);
  void moveFrameTo(int scheme);
};

}  // namespace bay
