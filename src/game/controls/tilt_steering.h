// Steering by tilting the device: the sideways pull of gravity, in g, from the player's straight
// ahead (the tilt's centre) over the tilt's range, through the tilt's feel, times full lock. No
// clamp: tilting past the range (a shake) turns past full lock and the car's controller clamps it.
// On the desktop the steer keys work the arrows' steering in this scheme too (DesktopControls):
// while they hold the wheel or bring it back the tilt gives way. Behind a result panel nothing
// steers.
#pragma once

#include "controls/steering_feel.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class TiltSteering : public Component {
public:
  static void describe(Describe<TiltSteering>&) {}
  void onStart() override;
  void onFrame() override;

  // The wheel angle for a sideways pull of `x` g with the car at `speedKmh`.
  static float wheelAngleFor(float x, const TiltSetting& tilt, const SteeringFeel& feel, float speedKmh);

private:
  TiltSetting tilt_;
  SteeringFeel feel_ = SteeringFeel::defaults(SteerScheme::Tilt);
};

}  // namespace bay
