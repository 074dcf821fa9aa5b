/*
 * Turns the car's entry into the marker's trigger into one gate pass, with next as a latch that
 * the car's exit reopens.
 */
#include "modes/checkpoint/gate_trigger.h"

#include "modes/checkpoint/checkpoint_gates.h"
#include "platform/contact.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace bay {

namespace {
bool isPlayer(const Contact& c) { return c.other && c.other->compareTag("Player"); }
}  // namespace

void GateTrigger::onEnabled() { cp = scene().findComponent<CheckpointGates>(); }

void GateTrigger::onStart() {
  cp = scene().findComponent<CheckpointGates>();
  next = true;
}

void GateTrigger::onTriggerEnter(const Contact& c) {
  if (!isPlayer(c) || !next) return;
  // Raise the index before the call: NextPoint places the marker from it.
  ++session.checkpoint.nextGate;
  if (cp) cp->NextPoint();
  next = false;
}

void GateTrigger::onTriggerExit(const Contact& c) {
  if (isPlayer(c)) next = true;
}

}  // namespace bay
