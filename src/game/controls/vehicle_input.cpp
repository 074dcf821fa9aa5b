/*
 * Each physics step turns the shared pedal and wheel values into the target car's steering,
 * throttle, brake and handbrake inputs; a reset key press seen in a frame is kept and carried out
 * after those inputs are set.
 */
#include "controls/vehicle_input.h"

#include "controls/steering_wheel.h"
#include "platform/input.h"
#include "platform/object.h"

namespace bay {

VehicleInput::Pedals VehicleInput::continuousPedals(int gaz, int fren, int brake, float forwardSpeed) {
  if (fren >= 1) return {-float(fren), 0.0f};
  // With gaz 1, a forwardSpeed of -3 gives brake 1 and no throttle; at -0.05 the car counts as
  // stopped and gets throttle 1.
  if (gaz >= 1 && forwardSpeed < -0.1f) return {0.0f, float(gaz)};
  if (gaz >= 1) return {float(gaz), 0.0f};
  return {0.0f, float(brake)};
}

VehicleInput::Pedals VehicleInput::separatePedals(int gaz, int fren, bool reverseHeld) {
  if (reverseHeld) return {-float(fren), 0.0f};
  return {float(gaz), float(fren)};
}

void VehicleInput::onEnabled() {
  if (!target) target = object().getComponent<VehicleController>();
}

void VehicleInput::onFrame() {
  // Kept in a flag because a frame may pass without a physics step.
  if (target && input().keyDown(resetVehicleKey)) m_doReset = true;
}

void VehicleInput::onFixedStep() {
  if (!target) return;
  const Pedals p = continuousForwardAndReverse
                       ? continuousPedals(gaz, fren, brake, target->speed())
                       : separatePedals(gaz, fren, input().key(Key::LeftControl) || input().key(Key::RightControl));
  // Beyond full lock (tilting far) the angle passes on unscaled: the controller clamps it.
  target->steerInput = (0.0f - SteeringWheel::wheelAngle) / 500.0f;
  target->throttleInput = p.throttle;
  target->brakeInput = p.brake;
  target->handbrakeInput = float(elFreni);
  if (m_doReset) {
    target->reset();
    m_doReset = false;
  }
}

}  // namespace bay
