// Shows or hides its own object from a UI event: the faces of a two-state button (an aid's
// "on" and "off" pictures) swap by calling Hide on one and Show on the other.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace bay {

class ActiveSwitch : public Component {
public:
  static void describe(Describe<ActiveSwitch>& d) {
    d.op("Show", &ActiveSwitch::show).op("Hide", &ActiveSwitch::hide).op("Flip", &ActiveSwitch::flip);
  }
  void show() { object().setActive(true); }
  void hide() { object().setActive(false); }
  void flip() { object().setActive(!object().activeSelf()); }
};

}  // namespace bay
