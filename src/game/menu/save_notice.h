// The "can't save" notice: when this run's settings live in memory only (an unwritable data
// folder or settings file), a small banner on the menu tells the player once per run that
// progress won't be kept, then goes away by itself. The banner is the child "Banner", inactive
// in the scene data; its texts are bilingual labels.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "platform/store.h"

namespace bay {

class SaveNotice : public Component {
public:
  float seconds = 4.0f;                     // real time the banner stays up
  static inline bool shownThisRun = false;  // once per run, not on every return to the menu

  static void describe(Describe<SaveNotice>& d) {
    d.field("seconds", &SaveNotice::seconds).staticField("shownThisRun", &shownThisRun);
  }

  void onStart() override {
    Object* banner = object().child("Banner");
    if (!banner) return;
    banner->setActive(false);
    if (shownThisRun || !services().store || services().store->persistent()) return;
    shownThisRun = true;
    banner->setActive(true);
    startRoutine(hideAfter(banner));
  }

private:
  Routine hideAfter(Object* banner) {
    co_await WaitRealSeconds{seconds};
    banner->setActive(false);
  }
};

}  // namespace bay
