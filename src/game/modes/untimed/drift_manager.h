// Drift's manager: the run starts with traction control off (and its toggle showing so), since
// the aid would cut the power that holds a slide. The player may switch it on again. It also
// keeps the run's score from the car's slides and the map's best total in the store.
#pragma once

#include "driving/car_audio.h"
#include "modes/untimed/drift_score.h"
#include "modes/untimed/drift_score_hud.h"
#include "modes/untimed/untimed_run_manager.h"
#include "platform/vehicle_controller.h"

namespace bay {

class DriftManager : public UntimedRunManager {
public:
  Object* TCSon = nullptr;   // the control panel's traction toggle, "on" face
  Object* TCSoff = nullptr;  // its "off" face
  DriftScoreHud* scoreHud = nullptr;

  static constexpr const char* kMapName = "Drift_Map";  // the map whose best the store keeps

  static void describe(Describe<DriftManager>& d) {
    describeRun(d);
    d.field("TCSon", &DriftManager::TCSon)
        .field("TCSoff", &DriftManager::TCSoff)
        .field("scoreHud", &DriftManager::scoreHud);
  }
  void onStart() override;
  void onFrame() override;

  VehicleController* controller() const { return vehicleController; }
  const DriftScore& score() const { return score_; }
  int bestTotal() const { return best_; }

private:
  void slideEnded(const CarAudio::SlideEnd& slide);
  VehicleController* vehicleController = nullptr;
  CarAudio* carAudio_ = nullptr;
  int slidesSeen_ = 0;
  DriftScore score_;
  int best_ = 0;
};

}  // namespace bay
