// A mark on the Park time bar where the rating drops: with more than `seconds` left the player
// still earns `stars`. The mark sits where the bar's fill ends with that much time left, and is
// hidden when the level's limit leaves no room for it, and once a result panel is up.
#pragma once

#include <cstdint>

#include "modes/park/park_manager.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "state/run_session.h"

namespace bay {

class StarTimeMark : public Component {
public:
  float seconds = 20.0f;  // seconds left at the mark
  float inset = 6.0f;     // canvas units between the bar's edge and its fill

  static void describe(Describe<StarTimeMark>& d) {
    d.field("seconds", &StarTimeMark::seconds).field("inset", &StarTimeMark::inset);
  }

  // Its UiRect is anchored at the bar's left end; the limit is known once the manager has started.
  void onLateFrame() override {
    // Searched for among every component only when the scene's tree has changed.
    if (managerVersion_ != scene().structureVersion()) {
      manager_ = scene().findComponent<ParkManager>();
      managerVersion_ = scene().structureVersion();
    }
    ParkManager* manager = manager_;
    Object* bar = object().parent();
    UiRect* barRect = bar ? bar->getComponent<UiRect>() : nullptr;
    const bool fits = manager && barRect && manager->timer > seconds && seconds > 0.0f && !session.results.resultShown;
    for (const auto& child : object().children()) child->setActive(fits);
    if (!fits) return;
    const float width = barRect->rect().w > 0.0f ? barRect->rect().w : barRect->size.x;
    Vec3 p = transform().localPosition();
    p.x = inset + (width - 2.0f * inset) * (seconds / manager->timer);
    transform().setLocalPosition(p);
  }

private:
  ParkManager* manager_ = nullptr;
  std::uint64_t managerVersion_ = ~std::uint64_t(0);
};

}  // namespace bay
