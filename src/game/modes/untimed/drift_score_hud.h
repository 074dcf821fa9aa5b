// Drift's run score on the HUD, under the design's point label: the run total (counting up to
// each new sum), the best total of the map, the combo multiplier while a chain is open, and each
// scored slide's points popping up as it ends, then fading. The combo shows the multiplier the
// slide under way (or one started now) earns, while it is more than 1.
#pragma once

#include "driving/car_audio.h"
#include "modes/untimed/drift_score.h"
#include "platform/component.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

class DriftScoreHud : public Component {
public:
  Text* total = nullptr;
  Text* best = nullptr;
  Text* combo = nullptr;
  Text* award = nullptr;  // the last slide's points

  static constexpr float kCountUpSeconds = 0.6f;  // the total reaches a new sum in this time
  static constexpr float kAwardSeconds = 1.6f;    // a slide's points stay up this long, fading at the end

  static void describe(Describe<DriftScoreHud>& d) {
    d.field("total", &DriftScoreHud::total)
        .field("best", &DriftScoreHud::best)
        .field("combo", &DriftScoreHud::combo)
        .field("award", &DriftScoreHud::award);
  }

  // The score to show from now on, the car whose slides it counts, and the map's best.
  void follow(const DriftScore* score, const CarAudio* car, int bestTotal);
  // A slide was scored: its points come up and the total starts counting to the new sum.
  void slideScored();
  // The best total, when this run beats it.
  void showBest(int bestTotal);

  int shownTotal() const { return int(shown_ + 0.5f); }

  void onStart() override;
  void onFrame() override;

private:
  void writeTotal();
  const DriftScore* score_ = nullptr;
  const CarAudio* car_ = nullptr;
  float shown_ = 0.0f;      // the total as the counting animation stands
  float countRate_ = 0.0f;  // points a second while it counts up
  float awardAge_ = kAwardSeconds;
};

}  // namespace bay
