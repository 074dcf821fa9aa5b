// The settings' sub-panel of navigation aids: a tick box for each, stored the moment it is
// flipped (keys::navEdgeArrow, navGateNumbers, navTurnHold, navLevelCard). None changes a rule,
// so all start on. The ticks show the store whenever the panel opens.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace bay {

class NavigationAidsPanel : public Component {
public:
  Object* edgeArrowTick = nullptr;
  Object* gateNumbersTick = nullptr;
  Object* turnHoldTick = nullptr;
  Object* levelCardTick = nullptr;

  static void describe(Describe<NavigationAidsPanel>& d) {
    d.field("edgeArrowTick", &NavigationAidsPanel::edgeArrowTick)
        .field("gateNumbersTick", &NavigationAidsPanel::gateNumbersTick)
        .field("turnHoldTick", &NavigationAidsPanel::turnHoldTick)
        .field("levelCardTick", &NavigationAidsPanel::levelCardTick)
        .op("EdgeArrow", &NavigationAidsPanel::EdgeArrow)
        .op("GateNumbers", &NavigationAidsPanel::GateNumbers)
        .op("TurnHold", &NavigationAidsPanel::TurnHold)
        .op("LevelCard", &NavigationAidsPanel::LevelCard);
  }

  void onEnabled() override;

  void EdgeArrow();
  void GateNumbers();
  void TurnHold();
  void LevelCard();
};

}  // namespace bay
