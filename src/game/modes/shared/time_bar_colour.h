// The time bar's colour: green while the bar is full, through yellow at half to red as it empties.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

class TimeBarColour : public Component {
public:
  Color full{0.224f, 0.827f, 0.325f, 1.0f};   // #39D353
  Color half{0.957f, 0.769f, 0.188f, 1.0f};   // #F4C430
  Color empty{0.898f, 0.282f, 0.302f, 1.0f};  // #E5484D

  static void describe(Describe<TimeBarColour>& d) {
    d.field("full", &TimeBarColour::full).field("half", &TimeBarColour::half).field("empty", &TimeBarColour::empty);
  }

  // After the frame's handlers, so the bar shows the fill the clock left it.
  void onLateFrame() override {
    Image* bar = object().getComponent<Image>();
    if (!bar) return;
    const float f = bar->fillAmount;
    bar->color = f >= 0.5f ? half + (full - half) * ((f - 0.5f) * 2.0f) : empty + (half - empty) * (f * 2.0f);
  }
};

}  // namespace bay
