// The wrong-road detector, on the player's car: raises the flag when the car touches a trigger
// tagged "fail". It sits on the car because a trigger's contacts reach the bodies that move
// through it, and only the zone carries the tag.
// Its flag is the run's (RunSession::results.wrongRoad), cleared when the run starts.
#pragma once

#include "platform/component.h"
#include "platform/contact.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "state/run_session.h"

namespace bay {

class WrongRoadDetector : public Component {
public:
  static void describe(Describe<WrongRoadDetector>& d) { d.staticField("m_failed", &session.results.wrongRoad); }

  void onTriggerEnter(const Contact& c) override {
    if (!c.other || !c.other->compareTag("fail")) return;
    session.results.wrongRoad = true;
    log().info("vay keko çarptın");
  }
};

}  // namespace bay
