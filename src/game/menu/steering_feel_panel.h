// The steering feel panel, opened from the settings: for each steering scheme (the wheel, the
// arrows, the tilt, the desktop's keys and gamepad) its sensitivity, dead zone, response curve,
// lock at speed and return speed, and for the tilt its range and "set centre", which takes the
// angle the device is held at as straight ahead. Every change is stored the moment it is made.
#pragma once

#include <vector>

#include "controls/steering_feel.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

class SteeringFeelPanel : public Component {
public:
  std::vector<UiRect*> tabs;  // the four schemes' tabs: wheel, arrows, tilt, keys
  Object* frame = nullptr;    // the marker that sits on the chosen tab
  Slider* sensitivity = nullptr;
  Slider* deadZone = nullptr;
  Slider* curve = nullptr;
  Slider* lock = nullptr;
  Slider* back = nullptr;
  Slider* range = nullptr;
  Text* sensitivityValue = nullptr;
  Text* deadZoneValue = nullptr;
  Text* curveValue = nullptr;
  Text* lockValue = nullptr;
  Text* backValue = nullptr;
  Text* rangeValue = nullptr;
  Text* centreValue = nullptr;
  // The rows, top down: sensitivity, dead zone, curve, lock at speed, return, tilt range. A
  // scheme shows those it has, one under the other: no dead zone for the arrows, no lock at
  // speed for the wheel, no return for the tilt (it follows the device), the range for the tilt
  // alone; "set centre" too is the tilt's.
  std::vector<Object*> rows;
  Object* centreButton = nullptr;

  static void describe(Describe<SteeringFeelPanel>& d);

  void onEnabled() override;  // opens on the scheme chosen in the settings

  void Wheel() { showScheme(SteerScheme::Wheel); }
  void Arrows() { showScheme(SteerScheme::Arrows); }
  void Tilt() { showScheme(SteerScheme::Tilt); }
  void Keys() { showScheme(SteerScheme::Keys); }
  // The sliders' change handlers: each stores its part of the shown scheme's feel.
  void Changed();
  void SetTiltCentre();
  void Reset();  // the shown scheme back to the game's own feel (and the tilt's centre and range)

  SteerScheme shown() const { return scheme_; }

private:
  void showScheme(SteerScheme scheme);
  void showValues();
  void showLabels();
  void layOutRows();

  SteerScheme scheme_ = SteerScheme::Wheel;
  bool filling_ = false;  // the sliders are being set from the store: nothing to store
};

}  // namespace bay
