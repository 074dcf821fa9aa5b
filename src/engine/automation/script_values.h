// How expectations compare what they find with what the scenario wrote.
#pragma once

#include <string>

namespace bay {

// Does `found` (a field's text) read as `expected`? Text first (yes = true, no = false); failing
// that, numbers compare by value and lists of numbers item by item, within `tolerance`.
bool sameScriptValue(const std::string& found, const std::string& expected, double tolerance);

}  // namespace bay
