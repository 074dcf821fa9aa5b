// The sample records of the XML converter: a collection of cars.
#pragma once

#include <string>
#include <vector>

#include "promo/xml_shape.h"

namespace bay::XMLUtils {

// Three text fields, each mapped to a child element of the same name under the root Car.
struct Car {
  std::string StockNumber;
  std::string Make;
  std::string Model;

  static void describeXml(XmlShape<Car>& s) {
    s.root("Car").text("StockNumber", &Car::StockNumber).text("Make", &Car::Make).text("Model", &Car::Model);
  }
  bool operator==(const Car&) const = default;
};

struct CarCollection {
  // The element type is qualified because the member's own name hides it here.
  std::vector<XMLUtils::Car> Car;

  // Records sit as Car elements inside one Cars wrapper.
  static void describeXml(XmlShape<CarCollection>& s) {
    s.root("CarCollection").list("Cars", "Car", &CarCollection::Car);
  }
  bool operator==(const CarCollection&) const = default;
};

}  // namespace bay::XMLUtils
