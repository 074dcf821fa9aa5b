// A checkpoint gate: which gate the marker goes to next.
// Its statics are shared across the game and outlive scene loads.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class point : public Component {
public:
  static inline int point_number = 0;  // index of the next gate

  static void describe(Describe<point>& d) { d.staticField("point_number", &point_number); }
};

}  // namespace bay
