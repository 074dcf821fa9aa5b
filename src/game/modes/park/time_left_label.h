// The whole seconds left on the Park clock, beside the time bar. Rounded up, so it reads 0 only
// when the time is up. Blank once a result panel is up: the clock runs on behind it, but the
// seconds no longer mean anything to the player.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "language/language_manager.h"
#include "modes/park/park_manager.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "state/run_session.h"

namespace bay {

class TimeLeftLabel : public Component {
public:
  std::string format = "{s} s";
  std::string formatChinese = "{s}秒";
  int shown = 0;  // seconds on the label

  static void describe(Describe<TimeLeftLabel>& d) {
    d.field("format", &TimeLeftLabel::format)
        .field("formatChinese", &TimeLeftLabel::formatChinese)
        .field("shown", &TimeLeftLabel::shown);
  }

  void onLateFrame() override {
    Text* text = object().getComponent<Text>();
    if (!text) return;
    // The manager lives as long as the scene once the assembler has switched it on: found once,
    // not searched for among every component each frame.
    if (!manager_ || !manager_->isActiveAndEnabled()) manager_ = scene().findComponent<ParkManager>();
    if (!manager_ || session.results.resultShown) {
      text->text.clear();  // no Park clock in this mode, or the result has the screen
      return;
    }
    shown = int(std::ceil(std::max(manager_->timer2, 0.0f)));
    text->text = numberInLanguage(format, formatChinese, "{s}", shown);
  }

private:
  ParkManager* manager_ = nullptr;
};

}  // namespace bay
