// The icon advertisement: asks the service for its icon view when the scene starts.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"
#include "publisher/ad_show.h"

namespace bay {

class IconAdView : public Component {
public:
  static void describe(Describe<IconAdView>&) {}

  // The service's method name is spelt as the service spells it; "0_100" is 0 and 100 joined.
  void onStart() override { AdShow::Control("showIconNavtive", "0_100"); }
};

}  // namespace bay
