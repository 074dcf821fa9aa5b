// A wrong-road zone of a Career level: raises the flag when the car enters it.
// Its statics are shared across the game and outlive scene loads.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class mission_failed : public Component {
public:
  static inline bool m_failed = false;  // the car entered a wrong road

  static void describe(Describe<mission_failed>& d) { d.staticField("m_failed", &m_failed); }
};

}  // namespace bay
