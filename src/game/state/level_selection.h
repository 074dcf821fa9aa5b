// The selected level of each levelled mode: 0..39, or -1 when none is chosen.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

// The value is static, so it belongs to no single component and outlasts each of them; -1 cannot
// be mistaken for the first level, which is 0.
class Level_Park : public Component {
public:
  static inline int selectedLeveL_park = -1;
  static void describe(Describe<Level_Park>& d) { d.staticField("selectedLeveL_park", &selectedLeveL_park); }
};

class Level_Career : public Component {
public:
  // Separate from Park's number, so choosing a level in one mode leaves the other's alone.
  static inline int selectedLeveL_career = -1;
  static void describe(Describe<Level_Career>& d) { d.staticField("selectedLeveL_career", &selectedLeveL_career); }
};

class Level_Cp : public Component {
public:
  static inline int selectedLeveL_cp = -1;
  static void describe(Describe<Level_Cp>& d) { d.staticField("selectedLeveL_cp", &selectedLeveL_cp); }
};

}  // namespace bay
