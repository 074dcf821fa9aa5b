// The loading overlay: notes in the log each time it is shown.
#pragma once

#include "platform/component.h"
#include "platform/log.h"
#include "platform/registry.h"

namespace bay {

class LoadingView : public Component {
public:
  static void describe(Describe<LoadingView>&) {}
  void onEnabled() override { log().info("加载开始"); }
};

}  // namespace bay
