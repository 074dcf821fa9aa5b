#include "controls/held_control_look.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "state/run_session.h"

namespace bay {

namespace {
constexpr const char* kControls[] = {"gas", "brake", "handbrake", "left", "right"};
}

bool HeldControlLook::held(const std::string& control) {
  const DriveInputs& d = session.drive;
  if (control == "gas") return d.forward != 0 || d.reverse != 0;  // the drive pedal, either way
  if (control == "brake") return d.brakePedal;
  if (control == "handbrake") return d.handbrake != 0;
  if (control == "left") return d.leftArrow;
  if (control == "right") return d.rightArrow;
  return false;
}

void HeldControlLook::onCreated() {
  for (const char* c : kControls)
    if (control == c) return;
  log().error("HeldControlLook on " + object().name() + ": no control called \"" + control +
              "\" (gas, brake, handbrake, left, right)");
}

void HeldControlLook::onLateFrame() {
  if (Button* b = object().getComponent<Button>()) b->showHeld(held(control));
}

}  // namespace bay
