#include "controls/tilt_steering.h"

#include "controls/arrow_steering.h"
#include "controls/control_panel.h"
#include "controls/steering_wheel.h"
#include "platform/input.h"
#include "platform/store.h"

namespace bay {

float TiltSteering::wheelAngleFor(float x, const TiltSetting& tilt, const SteeringFeel& feel, float speedKmh) {
  // Tilted to the left (x below the centre) turns left, which is a positive angle.
  return (0.0f - feel.respond(tilt.reading(x))) * SteeringFeel::kFullLock *
         (feel.lockAt(speedKmh) / SteeringFeel::kFullLock);
}

void TiltSteering::onStart() {
  tilt_ = TiltSetting::read(store());
  feel_ = SteeringFeel::read(store(), SteerScheme::Tilt);
}

void TiltSteering::onFrame() {
  if (ControlPanel::resultShown || ArrowSteering::steering()) return;
  SteeringWheel::wheelAngle =
      wheelAngleFor(input().acceleration().x, tilt_, feel_, ArrowSteering::carSpeedKmh(scene(), feel_));
}

}  // namespace bay
