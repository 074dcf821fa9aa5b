// Beside the Park manager: shows the player the moment the car's centre is inside the win square,
// which is smaller than the painted bay. The bay's outline and glow change colour and a "STOP"
// cue comes up while the level runs, so the player knows to brake; outside, the bay looks as
// painted.
#pragma once

#include <string>

#include "language/language_manager.h"
#include "modes/park/park_manager.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "state/run_session.h"

namespace bay {

class BayCue : public Component {
public:
  Object* stopCue = nullptr;                        // the HUD's "STOP" sign, shown while inside
  Text* stopLabel = nullptr;                        // its text, in the display language
  Color insideOutline{1.0f, 0.784f, 0.239f, 1.0f};  // #FFC83D
  Color insideGlow{1.0f, 0.784f, 0.239f, 0.40f};
  Color insideEmission{0.72f, 0.52f, 0.08f, 1.0f};
  bool inside = false;  // what the bay shows now

  static void describe(Describe<BayCue>& d) {
    d.field("stopCue", &BayCue::stopCue)
        .field("stopLabel", &BayCue::stopLabel)
        .field("insideOutline", &BayCue::insideOutline)
        .field("insideGlow", &BayCue::insideGlow)
        .field("insideEmission", &BayCue::insideEmission)
        .field("inside", &BayCue::inside);
  }

  void onStart() override {
    if (stopCue) stopCue->setActive(false);
    if (stopLabel) stopLabel->text = LanguageManager::mLanguage == 1 ? "停车" : "STOP";
  }

  // After the manager's frame, so the cue shows this frame's test.
  void onLateFrame() override {
    ParkManager* manager = object().getComponent<ParkManager>();
    if (!manager || !manager->finish) return;
    if (!bay_) findBay(*manager->finish);
    const bool now = session.results.inBay;
    if (stopCue) stopCue->setActive(now && manager->checking);
    if (now == inside) return;
    inside = now;
    if (outline_) outline_->material(0).setColor(inside ? insideOutline : outlineColor_);
    if (glow_) {
      glow_->material(0).setColor(inside ? insideGlow : glowColor_);
      glow_->material(0).setColor(Material::kEmission, inside ? insideEmission : glowEmission_);
    }
  }

private:
  void findBay(Object& finish) {
    bay_ = &finish;
    for (const auto& child : finish.children()) {
      auto* r = child->getComponent<MeshRenderer>();
      if (!r) continue;
      if (child->name() == "Outline") {
        outline_ = r;
        outlineColor_ = r->material(0).color();
      } else if (child->name() == "Glow") {
        glow_ = r;
        glowColor_ = r->material(0).color();
        glowEmission_ = r->material(0).color(Material::kEmission);
      }
    }
  }

  Object* bay_ = nullptr;
  MeshRenderer* outline_ = nullptr;
  MeshRenderer* glow_ = nullptr;
  Color outlineColor_{1.0f}, glowColor_{1.0f}, glowEmission_{0.0f};
};

}  // namespace bay
