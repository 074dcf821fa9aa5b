// A reference to a template: a data file under content/templates, named without its extension.
#pragma once

#include <string>

namespace bay {

struct Template {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const Template&) const = default;
};

}  // namespace bay
