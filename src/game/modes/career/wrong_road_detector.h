// The wrong-road detector, on the player's car: raises the flag when the car touches a trigger
// tagged "fail". It sits on the car because a trigger's contacts reach the bodies that move
// through it, and only the zone carries the tag.
// Its statics are shared across the game and outlive scene loads.
#pragma once

#include "platform/component.h"
#include "platform/contact.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace bay {

class WrongRoadDetector : public Component {
public:
  static inline bool m_failed = false;  // the car entered a wrong road

  static void describe(Describe<WrongRoadDetector>& d) { d.staticField("m_failed", &m_failed); }

  void onStart() override { m_failed = false; }
  void onTriggerEnter(const Contact& c) override {
    if (!c.other || !c.other->compareTag("fail")) return;
    m_failed = true;
    log().info("vay keko çarptın");
  }
};

}  // namespace bay
