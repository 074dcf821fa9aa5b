// Stunt's manager: an untimed run on the stunt park; the respawn object keeps the car on its
// wheels. It measures the car's jumps and wall rides, shows each on the HUD and keeps the map's
// best jump score in the store.
#pragma once

#include <optional>

#include "driving/vehicle_respawn.h"
#include "modes/untimed/jump_tracker.h"
#include "modes/untimed/stunt_jump_hud.h"
#include "modes/untimed/untimed_run_manager.h"
#include "modes/untimed/wall_ride_tracker.h"
#include "platform/vehicle_controller.h"

namespace bay {

class StuntManager : public UntimedRunManager {
public:
  StuntJumpHud* jumpHud = nullptr;

  static constexpr const char* kMapName = "Stunt_Map";  // the map whose best the store keeps

  static void describe(Describe<StuntManager>& d) {
    describeRun(d);
    d.field("jumpHud", &StuntManager::jumpHud);
  }
  void onStart() override;
  void onFixedStep() override;

  const std::optional<Jump>& lastJump() const { return last_; }
  int jumps() const { return jumps_; }
  const std::optional<WallRide>& lastWallRide() const { return lastRide_; }
  int bestScore() const { return best_; }

private:
  void landed(const Jump& j);
  VehicleController* car_ = nullptr;
  VehicleRespawn* respawn_ = nullptr;
  JumpTracker tracker_;
  WallRideTracker wallRides_;
  std::optional<WallRide> lastRide_;
  std::optional<Jump> last_;
  int jumps_ = 0;
  int best_ = 0;
  int respawnsSeen_ = 0;
  long long steps_ = 0;
};

}  // namespace bay
