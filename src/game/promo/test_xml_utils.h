// Reads a sample car collection when its scene starts and logs what it read: a check that the
// XML converter works on the device.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/registry.h"

namespace bay::XMLUtils {

class TestXmlUtils : public Component {
public:
  std::string textAsset;  // the text of a "CarCollection" document

  static void describe(Describe<TestXmlUtils>& d) { d.field("textAsset", &TestXmlUtils::textAsset); }

  void onStart() override;
};

}  // namespace bay::XMLUtils
