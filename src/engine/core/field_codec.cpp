/*
 * Turns field values into readable text and text back into numbers, list parts and colours.
 * describe recurses through lists and leaves number formatting to formatNumber. The parsers report
 * bad text through a bool, while fieldMismatch throws a FieldError.
 */
#include "platform/field_codec.h"

#include <charconv>
#include <cstdlib>

#include "platform/data_value.h"

namespace bay {

std::string DataValue::describe() const {
  if (isNull()) return "null";
  if (isBool()) return asBool() ? "true" : "false";
  if (isNumber()) return detail::formatNumber(asNumber());
  if (isString()) return "\"" + asString() + "\"";
  std::string s = "[";
  const auto& l = asList();
  for (std::size_t i = 0; i < l.size() && i < 6; ++i) s += (i ? ", " : "") + l[i].describe();
  if (l.size() > 6) s += ", ...";
  return s + "]";
}

namespace detail {

std::string formatNumber(double v) {
  char buf[64];
  // Floats print in their shortest exact form: 0.1f reads "0.1", not 0.100000001.
  float f = static_cast<float>(v);
  // Doubles that survive the trip through float use the float's shorter digits; others print at
  // double precision, so no value is altered.
  auto [p, ec] =
      (static_cast<double>(f) == v) ? std::to_chars(buf, buf + sizeof buf, f) : std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("nan");
}

// Succeeds only if strtod consumes the whole text, so "12px" and "5 " fail. out is overwritten
// even then, so check the result first.
bool parseNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  std::string s(text);
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size();
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> splitList(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  // The <= lets a trailing separator yield a last empty part: "a," gives "a" and "", and empty
  // text gives one empty part. Blank-separated lists drop empty parts instead.
  while (start <= text.size()) {
    std::size_t end = text.find(sep, start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = trimBlanks(text.substr(start, end - start));
    if (!(sep == ' ' && part.empty())) out.push_back(part);
    start = end + 1;
  }
  return out;
}

void fieldMismatch(const std::string& expected, const std::string& found) {
  throw FieldError("expected " + expected + ", found " + found);
}

Vec4 parseColorText(std::string_view t, bool& ok) {
  ok = false;
  if (t.size() != 7 && t.size() != 9) return {};
  if (t[0] != '#') return {};
  float c[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < (t.size() - 1) / 2; ++i) {
    unsigned v = 0;
    auto [p, ec] = std::from_chars(t.data() + 1 + 2 * i, t.data() + 3 + 2 * i, v, 16);
    // Both digits must be consumed, otherwise "#fg0000" would pass with its first pair read as f.
    if (ec != std::errc() || p != t.data() + 3 + 2 * i) return {};
    c[i] = static_cast<float>(v) / 255.0f;
  }
  ok = true;
  return {c[0], c[1], c[2], c[3]};
}

}  // namespace detail
}  // namespace bay
