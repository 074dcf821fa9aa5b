// The touch steering wheel and the shared steering angle.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class steer : public Component {
public:
  static inline float wheelAngle = 0.0f;      // degrees, positive = left; 500 is full lock
  static inline float wheelFreeSpeed = 500.0f;  // return speed of the released wheel, degrees/s
  static inline bool wheelBeingHeld = false;

  static void describe(Describe<steer>& d) {
    d.staticField("wheelAngle", &wheelAngle)
        .staticField("wheelFreeSpeed", &wheelFreeSpeed)
        .staticField("wheelBeingHeld", &wheelBeingHeld);
  }
};

}  // namespace bay
