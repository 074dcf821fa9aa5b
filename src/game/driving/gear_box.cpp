/*
 * Turns the engaged gear into effects on the car. The shifts keep the static manuelGear within -1
 * to 5, then SimulateShift applies it as a whole. The components found in onEnabled may be null,
 * and the steps that need them are then skipped.
 */
#include "driving/gear_box.h"

#include <algorithm>
#include <string>

#include "platform/field_codec.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/transform.h"
#include "state/persistent_keys.h"

namespace bay {

namespace {

// Top speed per gear index, km/h: reverse, neutral (no drive), gears 1 to 5.
constexpr float kTopSpeed[7] = {40.0f, 0.0f, 46.0f, 78.0f, 126.0f, 172.0f, 200.0f};

}  // namespace

void GearBox::onEnabled() {
  m_vehicle = object().getComponent<VehicleController>();
  m_vehicleAudio = object().getComponent<VehicleAudio>();
}

void GearBox::onStart() {
  // The gear is static, so without this it would carry over from the last scene.
  manuelGear = 0;
  if (Object* knob = scene().findWithTag("gearTopuz")) gearImage = knob->getComponent<UiRect>();
  // Goes before SimulateShift, which reads gearTransforms to place the knob.
  setTransforms();
  SimulateShift();
}

void GearBox::setTransforms() {
  if (keys::control.read(store()) != 1) return;
  for (std::size_t k = 0; k < gearTransforms.size() && k < gearTransformsLeft.size(); ++k)
    gearTransforms[k] = gearTransformsLeft[k];
}

void GearBox::SimulateShift() {
  const int g = std::clamp(manuelGear, -1, 5);
  // Gear -1 gives index 0 and gear 5 gives 6, the last entry of kTopSpeed.
  const std::size_t i = std::size_t(g + 1);
  if (m_vehicle) {
    m_vehicle->gearEngaged = g != 0;  // neutral: no drive and no engine braking
    // Only one direction's limit changes: gear 2 sets the forward one to 78, neutral sets it to 0,
    // and reverse leaves it alone.
    if (g < 0)
      m_vehicle->maxSpeedReverse = kTopSpeed[i];
    else
      m_vehicle->maxSpeedForward = kTopSpeed[i];
  }
  if (m_vehicleAudio) {
    if (i < gearRatios.size()) m_vehicleAudio->wheelsToEngineRatio = differentialRatio * gearRatios[i];
    m_vehicleAudio->gear = g;
  }
  if (gearImage && i < gearTransforms.size() && gearTransforms[i])
    gearImage->transform().setLocalPosition(gearTransforms[i]->transform().localPosition());
  log().info("max speed: " + FieldCodec<float>::toText(m_vehicle ? m_vehicle->maxSpeedForward : 0.0f));
}

void GearBox::ShiftUp() {
  manuelGear = std::min(manuelGear + 1, 5);
  SimulateShift();
  log().info("gearBox shift UP: " + std::to_string(manuelGear));
}

void GearBox::ShiftDown() {
  manuelGear = std::max(manuelGear - 1, -1);
  SimulateShift();
  startRoutine(SlowDownCar());
}

Routine GearBox::SlowDownCar() {
  // Nothing waits inside the loop, so the resistance reaches its braking value before the
  // one-second pause begins.
  if (m_vehicle)
    while (m_vehicle->rollingResistance < kEngineBraking) m_vehicle->rollingResistance += 0.01f;
  co_await WaitSeconds{1.0};
  if (m_vehicle) m_vehicle->rollingResistance = kRollingResistance;
}

void GearTutor::onEnabled() {
  if (store().getInt(prefsName, 0) == 1) object().setActive(false);
}

void GearTutor::onPressButton() {
  store().setInt(prefsName, 1);
  object().setActive(false);
}

}  // namespace bay
