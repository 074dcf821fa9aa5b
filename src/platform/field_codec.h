// How a field of each type is read from scene data or a scenario's text, and written as text.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/data_value.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/template_ref.h"

namespace bay {

// Converts a component field between its C++ type and two outside forms: a `DataValue` from scene
// data, and plain text. The codec is picked at compile time from the field's type, and reading
// gives either a complete value or a `FieldError`, so callers never get a half-read one. Plain
// values are checked on the spot, while references go through the `RefResolver` that the caller
// passes along. Lists hand each item to the codec of their element type, so the forms nest. The
// codecs keep no state of their own.
class Object;
class Component;

// A value that does not fit its field; the message says what was expected and what was found.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Turns references in data into objects: paths are "A/B" from the top of the file being loaded
// (or the running scene). Each method throws FieldError when the target is missing.
class RefResolver {
public:
  virtual ~RefResolver() = default;
  // Codecs use the result without a null check, so an implementation has to throw for a missing
  // object and not return null.
  virtual Object* object(std::string_view path) = 0;
  virtual void checkTemplate(std::string_view name) = 0;
  // The registered name of a component type, for messages.
  virtual std::string typeName(std::type_index type) = 0;
};

// Path of an object from the top of its scene ("A/B"), or "none".
std::string objectPath(const Object* object);
std::string componentPath(const Component* component);

namespace detail {
std::string formatNumber(double v);
bool parseNumber(std::string_view text, double& out);
std::vector<std::string_view> splitList(std::string_view text, char sep);  // each part without its outer blanks
std::string_view trimBlanks(std::string_view text);                        // without leading and trailing blanks
// `[[noreturn]]` matters: callers go straight on to use the value they have just checked, and the
// bool parser ends on this call with no return after it.
[[noreturn]] void fieldMismatch(const std::string& expected, const std::string& found);
inline std::string quoted(std::string_view t) { return "\"" + std::string(t) + "\""; }
// Failure comes back in `ok` and not as an exception, because text that is no colour may still be
// four plain numbers.
Vec4 parseColorText(std::string_view text, bool& ok);
// A number a field of type F can hold: finite and in range (JSON allows 1e39, a float does not).
template <class F>
bool fits(double d) {
  // The comparison is made in double, before any narrowing, since casting a double beyond float's
  // range is undefined.
  return std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<F>::max());
}
}  // namespace detail

// The primary template has no body, so a field of an unsupported type fails to compile. `Enable`
// is the slot where `enable_if` lets one specialization serve a whole family of types.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static std::string expected() { return "true or false"; }
  // Stricter than the text form: the number 1 is refused here, while the text "1" is read as true.
  static bool fromData(const DataValue& v, RefResolver&) {
    if (!v.isBool()) detail::fieldMismatch(expected(), v.describe());
    return v.asBool();
  }
  static bool fromText(std::string_view t, RefResolver&) {
    // Matching is exact, so "True" or a word with blanks around it is refused.
    if (t == "true" || t == "yes" || t == "1" || t == "on") return true;
    if (t == "false" || t == "no" || t == "0" || t == "off") return false;
    detail::fieldMismatch(expected(), detail::quoted(t));
  }
  static std::string toText(bool v) { return v ? "true" : "false"; }
};

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static std::string expected() { return "an integer"; }
  // Refuses fractions and values out of range before the cast. For an 8-bit signed field `digits`
  // is 7 and the bound 128: 127 and -128 pass, 128 is refused, and so is 2.5 because its floor is
  // 2.
  static I check(double d, const std::string& found) {
    // The bound is 2^digits, the first whole number past max(): a 64-bit max() rounds up to it as
    // a double, and casting that back is undefined.
    if (!std::isfinite(d) || d != std::floor(d) || d < double(std::numeric_limits<I>::min()) ||
        d >= std::ldexp(1.0, std::numeric_limits<I>::digits))
      detail::fieldMismatch(expected(), found);
    return static_cast<I>(d);
  }
  static I fromData(const DataValue& v, RefResolver&) {
    if (!v.isNumber()) detail::fieldMismatch(expected(), v.describe());
    return check(v.asNumber(), v.describe());
  }
  static I fromText(std::string_view t, RefResolver&) {
    I out{};
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // `from_chars` stops at the first character it can't use, so the end pointer is checked too:
    // "12abc" parses as 12 but stops at "a" and is refused. Empty text and overflow show up in
    // `ec`.
    if (ec != std::errc() || p != t.data() + t.size()) detail::fieldMismatch(expected(), detail::quoted(t));
    return out;
  }
  static std::string toText(I v) { return std::to_string(v); }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static std::string expected() { return "a number"; }
  static F fromData(const DataValue& v, RefResolver&) {
    // The type test comes first because `asNumber` throws a different exception when the value
    // holds no number.
    if (!v.isNumber() || !detail::fits<F>(v.asNumber())) detail::fieldMismatch(expected(), v.describe());
    return static_cast<F>(v.asNumber());
  }
  static F fromText(std::string_view t, RefResolver&) {
    double d = 0;
    if (!detail::parseNumber(t, d) || !detail::fits<F>(d)) detail::fieldMismatch(expected(), detail::quoted(t));
    return static_cast<F>(d);
  }
  static std::string toText(F v) { return detail::formatNumber(v); }
};

template <>
struct FieldCodec<std::string> {
  static std::string expected() { return "a text"; }
  static std::string fromData(const DataValue& v, RefResolver&) {
    if (!v.isString()) detail::fieldMismatch(expected(), v.describe());
    return v.asString();
  }
  static std::string fromText(std::string_view t, RefResolver&) { return std::string(t); }
  static std::string toText(const std::string& v) { return v; }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static std::string expected() {
    std::string e = "a list of " + std::to_string(N) + " numbers";
    if (N == 4) e += " or a colour \"#RRGGBB\" / \"#RRGGBBAA\"";
    return e;
  }
  static V fromData(const DataValue& v, RefResolver&) {
    // Compiled only for four components, since the colour it returns has four.
    if constexpr (N == 4) {
      if (v.isString()) {
        bool ok = false;
        Vec4 c = detail::parseColorText(v.asString(), ok);
        if (!ok) detail::fieldMismatch(expected(), v.describe());
        return c;
      }
    }
    // The length is checked before the loop indexes the list.
    if (!v.isList() || v.asList().size() != N) detail::fieldMismatch(expected(), v.describe());
    V out;
    for (int i = 0; i < N; ++i) {
      const DataValue& e = v.asList()[i];
      if (!e.isNumber() || !detail::fits<float>(e.asNumber())) detail::fieldMismatch(expected(), v.describe());
      out[i] = static_cast<float>(e.asNumber());
    }
    return out;
  }
  static V fromText(std::string_view t, RefResolver&) {
    if constexpr (N == 4) {
      bool ok = false;
      Vec4 c = detail::parseColorText(t, ok);
      if (ok) return c;
    }
    // One separator serves the whole text: a comma anywhere selects commas. "1, 2, 3" gives three
    // trimmed parts, while "1 2,3" gives only "1 2" and "3" and is refused for a three-part
    // vector.
    auto parts = detail::splitList(t, t.find(',') != std::string_view::npos ? ',' : ' ');
    if (parts.size() != N) detail::fieldMismatch(expected(), detail::quoted(t));
    V out;
    for (int i = 0; i < N; ++i) {
      double d = 0;
      if (!detail::parseNumber(parts[i], d) || !detail::fits<float>(d))
        detail::fieldMismatch(expected(), detail::quoted(t));
      out[i] = static_cast<float>(d);
    }
    return out;
  }
  static std::string toText(const V& v) {
    std::string s;
    // Joined with blanks and not commas, so that a list of vectors can use the comma between its
    // items.
    for (int i = 0; i < N; ++i) s += (i ? " " : "") + detail::formatNumber(v[i]);
    return s;
  }
};

template <>
struct FieldCodec<Object*> {
  static std::string expected() { return "the path of an object (\"A/B\") or null"; }
  static Object* fromData(const DataValue& v, RefResolver& r) {
    if (v.isNull()) return nullptr;
    if (!v.isString()) detail::fieldMismatch(expected(), v.describe());
    // Strings in data take the text path, so "", "null" and "none" mean no object there too.
    return fromText(v.asString(), r);
  }
  static Object* fromText(std::string_view t, RefResolver& r) {
    if (t.empty() || t == "null" || t == "none") return nullptr;
    return r.object(t);
  }
  static std::string toText(const Object* o) { return objectPath(o); }
};

// A reference to a component: the path of the object that carries it.
template <class C>
struct FieldCodec<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static std::string expected() { return "the path of an object with that component, or null"; }
  static C* fromData(const DataValue& v, RefResolver& r) {
    if (v.isNull()) return nullptr;
    if (!v.isString()) detail::fieldMismatch(expected(), v.describe());
    return fromText(v.asString(), r);
  }
  static C* fromText(std::string_view t, RefResolver& r) {
    if (t.empty() || t == "null" || t == "none") return nullptr;
    Object* o = r.object(t);
    if (C* c = o->template getComponent<C>()) return c;
    // The object exists but lacks the component, so the message names both, unlike the resolver's
    // error for a missing path.
    throw FieldError("object \"" + std::string(t) + "\" has no " + r.typeName(typeid(C)) + " component");
  }
  static std::string toText(const C* c) { return componentPath(c); }
};

template <>
struct FieldCodec<Template> {
  static std::string expected() { return "the name of a template, or null"; }
  static Template fromData(const DataValue& v, RefResolver& r) {
    if (v.isNull()) return {};
    if (!v.isString()) detail::fieldMismatch(expected(), v.describe());
    return fromText(v.asString(), r);
  }
  static Template fromText(std::string_view t, RefResolver& r) {
    if (t.empty() || t == "null" || t == "none") return {};
    // Checked before the name is stored, so an unknown template fails while the field is read and
    // not when it is used.
    r.checkTemplate(t);
    return Template{std::string(t)};
  }
  // "none" reads back as an empty reference.
  static std::string toText(const Template& t) { return t.empty() ? "none" : t.name; }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static std::string expected() { return "a list, each item " + FieldCodec<E>::expected(); }
  static std::vector<E> fromData(const DataValue& v, RefResolver& r) {
    if (!v.isList()) detail::fieldMismatch(expected(), v.describe());
    std::vector<E> out;
    const auto& list = v.asList();
    for (std::size_t i = 0; i < list.size(); ++i) {
      try {
        out.push_back(FieldCodec<E>::fromData(list[i], r));
      } catch (const FieldError& e) {
        // Puts the item's index, counted from 0, before the message. Nested lists add one prefix
        // per level, as in "item 2: item 0: ...".
        throw FieldError("item " + std::to_string(i) + ": " + e.what());
      }
    }
    return out;
  }
  // Items separated by commas: "a,b,c".
  static std::vector<E> fromText(std::string_view t, RefResolver& r) {
    std::vector<E> out;
    // Empty text is an empty list, not a list of one empty item.
    if (t.empty()) return out;
    // Every comma separates items, so each vector in a list needs blanks inside: "1 2 3,4 5 6"
    // gives two vectors of three. Errors from here carry no item index.
    for (auto part : detail::splitList(t, ',')) out.push_back(FieldCodec<E>::fromText(part, r));
    return out;
  }
  static std::string toText(const std::vector<E>& v) {
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + FieldCodec<E>::toText(v[i]);
    return s;
  }
};

}  // namespace bay
