// A red-light zone of a Career level: raises the flag when the car runs the light.
// Its statics are shared across the game and outlive scene loads.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class t_light_red : public Component {
public:
  static inline bool kirmizi = false;  // the car ran a red light

  static void describe(Describe<t_light_red>& d) { d.staticField("kirmizi", &kirmizi); }
};

}  // namespace bay
