// The player's car's sound: the kit's sound with the game's manual engine model (the engine
// follows the gear the lever engaged, and revs freely in neutral), and the dashboard needles
// of the revolution and speed gauges, driven from the engine sound. In Drift it also counts the
// frames of an unbroken skid and shows them as points once the slide has lasted 100 frames.
#pragma once

#include "driving/car_controller.h"
#include "platform/component.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "platform/vehicle_audio.h"

namespace bay {

class CarAudio : public VehicleAudio {
public:
  bool isManuel = false;       // the manual model runs (the saved gearbox setting), set at start
  Object* ibre_gaz = nullptr;  // needle of the revolution gauge
  Object* ibre_hiz = nullptr;  // needle of the speed gauge
  float ibreX = 0.0f;          // both needles' tilt about their x axis, degrees
  Text* DriftText = nullptr;   // the drift point label, shown while a slide has lasted long enough

  static constexpr float kNeutralRevRate = 1800.0f;  // per second, the free-revving engine in neutral
  static constexpr float kDriftSkidRatio = 0.7f;     // a slide at least this hard keeps the count going
  static constexpr int kDriftSilentFrames = 100;     // frames of slide before points show
  static constexpr float kDriftLabelSmall = 18.0f;   // the hidden label's size; it pops up one larger
  static constexpr float kDriftLabelLarge = 38.0f;   // and grows a size a frame up to this

  static void describe(Describe<CarAudio>& d) {
    VehicleAudio::describe(d);
    d.field("isManuel", &CarAudio::isManuel)
        .field("ibre_gaz", &CarAudio::ibre_gaz)
        .field("ibre_hiz", &CarAudio::ibre_hiz)
        .field("ibreX", &CarAudio::ibreX)
        .field("DriftText", &CarAudio::DriftText)
        .field("tempDrift", &CarAudio::tempDrift);
  }

  void onStart() override;
  void updateEngine(float dt) override;
  void onEngineSpeed(float throttle, float dt) override;  // the needles
  void updateTyres(float dt) override;                    // then the drift count, in Drift only
  void onLateFrame() override;                            // the point label's size
  void onCollisionEnter(const Contact& contact) override;

  int driftFrames() const { return tempDrift; }
  double slideStartedAt() const { return slideStartedAt_; }  // of the slide counting now, if any

  // The last slide that showed points and ended: by itself, or on an obstacle. Its points are
  // the last count the label showed; the times are game seconds. Drift's score reads it when
  // the count of ended slides moves.
  struct SlideEnd {
    int points = 0;
    double startedAt = 0.0;
    double endedAt = 0.0;
    bool onObstacle = false;
  };
  const SlideEnd& lastSlide() const { return lastSlide_; }
  int slidesEnded() const { return slidesEnded_; }

private:
  void countDrift();
  void endDrift(bool onObstacle = false);
  int tempDrift = 0;  // frames of the current unbroken slide
  double slideStartedAt_ = 0.0;
  SlideEnd lastSlide_;
  int slidesEnded_ = 0;
  void updateManualEngine(float dt);
  CarController* car_ = nullptr;  // the controller as the game's car, for its neutral throttle
};

// Hands the HUD's point label to the car's sound component: the car comes from its own template,
// which can't name an object of the gameplay scene, so the scene makes the link. It sits on an
// active object (the label itself starts hidden).
class DriftTextLink : public Component {
public:
  CarAudio* carAudio = nullptr;
  Text* label = nullptr;

  static void describe(Describe<DriftTextLink>& d) {
    d.field("carAudio", &DriftTextLink::carAudio).field("label", &DriftTextLink::label);
  }
  void onCreated() override {
    if (carAudio && label) carAudio->DriftText = label;
  }
};

}  // namespace bay
