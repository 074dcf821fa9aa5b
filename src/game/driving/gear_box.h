// The manual gearbox and the engaged gear.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class GearBox : public Component {
public:
  static inline int manuelGear = 0;  // -1 reverse, 0 neutral, 1..5

  static void describe(Describe<GearBox>& d) { d.staticField("manuelGear", &manuelGear); }
};

}  // namespace bay
