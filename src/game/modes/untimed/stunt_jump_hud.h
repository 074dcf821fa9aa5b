// Stunt's jump readout on the HUD: after each landing the jump's time in the air, distance and
// height, the landing (clean or not, with any rolls) with its points, for a few seconds; the same
// for a wall ride when it ends; and the map's best jump.
#pragma once

#include "modes/untimed/jump_tracker.h"
#include "modes/untimed/wall_ride_tracker.h"
#include "platform/component.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

class StuntJumpHud : public Component {
public:
  Text* jump = nullptr;     // air, distance, height
  Text* landing = nullptr;  // clean or not, and the points
  Text* best = nullptr;

  static constexpr float kShowSeconds = 4.0f;

  static void describe(Describe<StuntJumpHud>& d) {
    d.field("jump", &StuntJumpHud::jump).field("landing", &StuntJumpHud::landing).field("best", &StuntJumpHud::best);
  }

  void showJump(const Jump& j, bool newBest);
  void showWallRide(const WallRide& r);
  void showBest(int bestScore);

  void onStart() override;
  void onFrame() override;

private:
  void showLines(bool on);
  float age_ = kShowSeconds;
};

}  // namespace bay
