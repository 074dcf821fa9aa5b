// A keyboard key as a field of scene data: its name, as keyFromName spells it ("C", "Return").
#pragma once

#include <string>
#include <string_view>

#include "platform/field_codec.h"
#include "platform/input.h"

namespace bay {

template <>
struct FieldCodec<Key> {
  static std::string expected() { return "a key name such as \"C\", \"Return\" or \"LeftControl\""; }
  static Key fromText(std::string_view t, RefResolver&) {
    Key k = keyFromName(t);
    if (k == Key::Unknown && t != "Unknown") detail::fieldMismatch(expected(), detail::quoted(t));
    return k;
  }
  static Key fromData(const DataValue& v, RefResolver& r) {
    if (!v.isString()) detail::fieldMismatch(expected(), v.describe());
    return fromText(v.asString(), r);
  }
  static std::string toText(Key k) { return std::string(keyName(k)); }
};

}  // namespace bay
