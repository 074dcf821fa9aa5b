/*
 * Compares two values written as text, first as strings and then as numbers, where a single number
 * is a list of one.
 */
#include "engine/automation/script_values.h"

#include <cmath>

#include "platform/field_codec.h"

namespace bay {

namespace {

std::string normaliseBool(const std::string& s) {
  if (s == "yes" || s == "on") return "true";
  if (s == "no" || s == "off") return "false";
  return s;
}

}  // namespace

bool sameScriptValue(const std::string& found, const std::string& expected, double tolerance) {
  if (normaliseBool(found) == normaliseBool(expected)) return true;
  // Each side picks its own separator, a comma if it has one and else a space, so `1,2,3` matches
  // `1 2 3`.
  auto a = detail::splitList(found, found.find(',') != std::string::npos ? ',' : ' ');
  auto b = detail::splitList(expected, expected.find(',') != std::string::npos ? ',' : ' ');
  if (a.size() != b.size() || a.empty()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    double x = 0, y = 0;
    // One item that is not a number, on either side, rules out a match.
    if (!detail::parseNumber(a[i], x) || !detail::parseNumber(b[i], y)) return false;
    if (std::fabs(x - y) > tolerance) return false;
  }
  return true;
}

}  // namespace bay
