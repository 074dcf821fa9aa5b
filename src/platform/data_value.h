// A value as scene data gives it, before a field's codec turns it into the field's type.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace bay {

struct DataValue {
  using List = std::vector<DataValue>;
  std::variant<std::nullptr_t, bool, double, std::string, List> v = nullptr;

  bool isNull() const { return std::holds_alternative<std::nullptr_t>(v); }
  bool isBool() const { return std::holds_alternative<bool>(v); }
  bool isNumber() const { return std::holds_alternative<double>(v); }
  bool isString() const { return std::holds_alternative<std::string>(v); }
  bool isList() const { return std::holds_alternative<List>(v); }
  bool asBool() const { return std::get<bool>(v); }
  double asNumber() const { return std::get<double>(v); }
  const std::string& asString() const { return std::get<std::string>(v); }
  const List& asList() const { return std::get<List>(v); }

  // Short rendering for error messages: 12, "abc", [1, 2], true, null.
  std::string describe() const;
};

}  // namespace bay
