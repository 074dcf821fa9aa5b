#include "promo/test_xml_utils.h"

#include <cassert>

#include "platform/log.h"
#include "promo/car.h"
#include "promo/converter.h"

namespace bay::XMLUtils {

void TestXmlUtils::onStart() {
  assert(services().xml);
  try {
    const CarCollection cars = Converter::Deserialize<CarCollection>(*services().xml, textAsset);
    // The collection, its list and the list's length, named by their types.
    log().info("XMLUtils.CarCollection: List<XMLUtils.Car>: " + std::to_string(cars.Car.size()));
  } catch (const ConversionError& e) {
    log().error(std::string("TestXmlUtils: ") + e.what());
  }
}

}  // namespace bay::XMLUtils
