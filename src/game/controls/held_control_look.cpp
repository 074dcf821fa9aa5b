/*
 * One table ties each control name to a test on the shared drive inputs. The name is checked once
 * at creation, then each late frame the test's answer goes to the Button on the same object, if it
 * has one.
 */
#include "controls/held_control_look.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "state/run_session.h"

namespace bay {

namespace {

struct HeldInput {
  const char* control;
  // A plain function pointer: the lambdas in the table can't capture, so they see only the inputs
  // passed in.
  bool (*held)(const DriveInputs&);
};

const HeldInput kInputs[] = {
    {"gas", [](const DriveInputs& d) { return d.forward != 0 || d.reverse != 0; }},  // the drive pedal, either way
    {"brake", [](const DriveInputs& d) { return d.brakePedal; }},
    {"handbrake", [](const DriveInputs& d) { return d.handbrake != 0; }},
    {"left", [](const DriveInputs& d) { return d.leftArrow; }},
    {"right", [](const DriveInputs& d) { return d.rightArrow; }},
};

const HeldInput* inputOf(const std::string& control) {
  for (const HeldInput& i : kInputs)
    if (control == i.control) return &i;
  return nullptr;
}

}  // namespace

bool HeldControlLook::held(const std::string& control) {
  const HeldInput* i = inputOf(control);
  // An unknown name finds no entry and counts as not held, so after its logged error the button
  // just never looks held.
  return i && i->held(session.drive);
}

void HeldControlLook::onCreated() {
  if (!inputOf(control))
    log().error("HeldControlLook on " + object().name() + ": no control called \"" + control +
                "\" (gas, brake, handbrake, left, right)");
}

void HeldControlLook::onLateFrame() {
  if (Button* b = object().getComponent<Button>()) b->showHeld(held(control));
}

}  // namespace bay
