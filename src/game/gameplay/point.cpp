/*
 * Counts a gate once per visit: a counted entry clears next, and only the player's exit sets it
 * again, so repeated entries in between are ignored.
 */
#include "gameplay/point.h"

#include "gameplay/checkpoint.h"
#include "platform/contact.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace bay {

namespace {
bool isPlayer(const Contact& c) { return c.other && c.other->compareTag("Player"); }
}  // namespace

void point::onEnabled() { cp = scene().findComponent<Checkpoint>(); }

void point::onStart() {
  point_number = 0;
  cp = scene().findComponent<Checkpoint>();
  next = true;
}

void point::onTriggerEnter(const Contact& c) {
  if (!isPlayer(c) || !next) return;
  ++point_number;
  // The index is already raised here, so NextPoint sees the new value.
  if (cp) cp->NextPoint();
  next = false;
}

void point::onTriggerExit(const Contact& c) {
  if (isPlayer(c)) next = true;
}

}  // namespace bay
