// The manual gearbox: reverse, neutral and five gears on an on-screen lever. Each shift sets the
// car's top speed for the gear, the engine sound's ratio and gear, and moves the lever's knob;
// every downshift also brakes the car for a second through its rolling resistance. Neutral
// disconnects the engine: no drive and no engine braking.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "platform/vehicle_audio.h"
#include "platform/vehicle_controller.h"
#include "state/run_session.h"

namespace bay {

class GearBox : public Component {
public:
  static inline int& manuelGear = session.drive.gear;  // -1 reverse, 0 neutral, 1..5

  // Per gear index = gear + 1: 0 reverse, 1 neutral, 2..6 gears 1 to 5.
  std::vector<float> gearRatios;
  std::vector<UiRect*> gearTransforms;      // knob places for the lever on the right-hand side
  std::vector<UiRect*> gearTransformsLeft;  // ... and on the left (steering wheel on the right)
  UiRect* gearImage = nullptr;              // the knob; the object tagged "gearTopuz" at start
  float differentialRatio = 3.7f;
  VehicleController* m_vehicle = nullptr;
  VehicleAudio* m_vehicleAudio = nullptr;

  static constexpr float kEngineBraking = 0.22f;  // rolling resistance while a downshift brakes
  static constexpr float kRollingResistance = 0.05f;

  static void describe(Describe<GearBox>& d) {
    d.staticField("manuelGear", &manuelGear);
    d.field("gearRatios", &GearBox::gearRatios)
        .field("gearTransforms", &GearBox::gearTransforms)
        .field("gearTransformsLeft", &GearBox::gearTransformsLeft)
        .field("gearImage", &GearBox::gearImage)
        .field("differentialRatio", &GearBox::differentialRatio)
        .field("m_vehicle", &GearBox::m_vehicle)
        .field("m_vehicleAudio", &GearBox::m_vehicleAudio)
        .op("ShiftUp", &GearBox::ShiftUp)
        .op("ShiftDown", &GearBox::ShiftDown)
        .op("Denemeler", &GearBox::Denemeler);
  }

  void ShiftUp();
  void ShiftDown();
  // Applies the engaged gear to the car, the engine sound and the knob.
  void SimulateShift();
  void setTransforms();
  // Engine braking: rolling resistance up at once, back to normal after a second.
  Routine SlowDownCar();
  void Denemeler() { startRoutine(SlowDownCar()); }

  void onEnabled() override;
  void onStart() override;
};

// A one-time tutorial panel for the gear lever: hidden for good once dismissed.
class GearTutor : public Component {
public:
  std::string prefsName;  // the saved key that marks it dismissed

  static void describe(Describe<GearTutor>& d) {
    d.field("prefsName", &GearTutor::prefsName).op("onPressButton", &GearTutor::onPressButton);
  }

  void onEnabled() override;
  void onPressButton();
};

}  // namespace bay
