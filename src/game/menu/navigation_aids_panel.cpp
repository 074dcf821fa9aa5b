/*
 * Links four tick boxes to integer keys in the store, which holds the only copy of each choice:
 * the helpers read it to draw a tick and write it on a press.
 */
#include "menu/navigation_aids_panel.h"

#include "platform/store.h"
#include "state/persistent_keys.h"

namespace bay {

namespace {

void showTick(Object* tick, const keys::IntKey& key, const Store& store) {
  if (tick) tick->setActive(key.read(store) != 0);
}

// Any non-zero value counts as on, so a stored 5 flips to 0. A null tick still has its setting
// stored.
void flip(Object* tick, const keys::IntKey& key, Store& store) {
  key.write(store, key.read(store) != 0 ? 0 : 1);
  showTick(tick, key, store);
}

}  // namespace

void NavigationAidsPanel::onEnabled() {
  showTick(edgeArrowTick, keys::navEdgeArrow, store());
  showTick(gateNumbersTick, keys::navGateNumbers, store());
  showTick(turnHoldTick, keys::navTurnHold, store());
  showTick(levelCardTick, keys::navLevelCard, store());
}

void NavigationAidsPanel::EdgeArrow() { flip(edgeArrowTick, keys::navEdgeArrow, store()); }
void NavigationAidsPanel::GateNumbers() { flip(gateNumbersTick, keys::navGateNumbers, store()); }
void NavigationAidsPanel::TurnHold() { flip(turnHoldTick, keys::navTurnHold, store()); }
void NavigationAidsPanel::LevelCard() { flip(levelCardTick, keys::navLevelCard, store()); }

}  // namespace bay
