// JSON values, and the service that reads them from text. A record is filled by looking its
// fields up by key with the type each field expects: a key may be there, absent, or hold a
// value of another type, and the caller decides what each case means.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bay {

class JsonValue;

// The outcome of looking up a key for a value of one type.
enum class JsonLookup { found, absent, wrongType };

template <class V>
struct JsonField {
  JsonLookup lookup = JsonLookup::absent;
  V value{};  // the value when found, else V's default
  bool found() const { return lookup == JsonLookup::found; }
};

class JsonValue {
public:
  enum class Type { null, boolean, number, string, array, object };
  using Array = std::vector<JsonValue>;
  using Members = std::vector<std::pair<std::string, JsonValue>>;  // in document order

  JsonValue() = default;  // null
  static JsonValue boolean(bool b) {
    JsonValue v(Type::boolean);
    v.bool_ = b;
    return v;
  }
  static JsonValue integer(std::int64_t n) {
    JsonValue v(Type::number);
    v.integral_ = true;
    v.integer_ = n;
    v.number_ = double(n);
    return v;
  }
  static JsonValue number(double n) {
    JsonValue v(Type::number);
    v.number_ = n;
    return v;
  }
  static JsonValue string(std::string s) {
    JsonValue v(Type::string);
    v.string_ = std::move(s);
    return v;
  }
  static JsonValue array(Array items) {
    JsonValue v(Type::array);
    v.items_ = std::move(items);
    return v;
  }
  static JsonValue object(Members members) {
    JsonValue v(Type::object);
    v.members_ = std::move(members);
    return v;
  }

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::null; }
  bool isObject() const { return type_ == Type::object; }
  bool isArray() const { return type_ == Type::array; }

  // The items of an array, the members of an object (empty for other types).
  const Array& items() const { return items_; }
  const Members& members() const { return members_; }

  // The member called `key` of an object (the last one if the text repeated it), or null when
  // this is no object or has no such member.
  const JsonValue* find(std::string_view key) const {
    const JsonValue* hit = nullptr;
    for (const auto& [k, v] : members_)
      if (k == key) hit = &v;
    return hit;
  }

  // A member looked up for the type the caller expects. A JSON null counts as the wrong type.
  JsonField<bool> boolAt(std::string_view key) const {
    return lookup<bool>(key, [](const JsonValue& v, bool& out) {
      if (v.type_ != Type::boolean) return false;
      out = v.bool_;
      return true;
    });
  }
  JsonField<std::string> stringAt(std::string_view key) const {
    return lookup<std::string>(key, [](const JsonValue& v, std::string& out) {
      if (v.type_ != Type::string) return false;
      out = v.string_;
      return true;
    });
  }
  JsonField<double> numberAt(std::string_view key) const {
    return lookup<double>(key, [](const JsonValue& v, double& out) {
      if (v.type_ != Type::number) return false;
      out = v.number_;
      return true;
    });
  }
  // A whole number that fits 32 bits (3 and 3.0 do; 3.5 and 2147483648 are the wrong type).
  JsonField<std::int32_t> int32At(std::string_view key) const {
    return lookup<std::int32_t>(key, [](const JsonValue& v, std::int32_t& out) {
      if (v.type_ != Type::number) return false;
      constexpr double lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
      if (v.integral_) {
        if (v.integer_ < std::int64_t(lo) || v.integer_ > std::int64_t(hi)) return false;
        out = std::int32_t(v.integer_);
        return true;
      }
      if (!(v.number_ >= lo && v.number_ <= hi) || std::trunc(v.number_) != v.number_) return false;
      out = std::int32_t(v.number_);
      return true;
    });
  }

  // The value's own contents (for arrays of plain values); the type's empty value otherwise.
  bool asBool() const { return type_ == Type::boolean && bool_; }
  const std::string& asString() const { return string_; }
  double asNumber() const { return type_ == Type::number ? number_ : 0.0; }

  bool operator==(const JsonValue&) const = default;

private:
  explicit JsonValue(Type t) : type_(t) {}

  template <class V, class Read>
  JsonField<V> lookup(std::string_view key, Read read) const {
    JsonField<V> f;
    const JsonValue* v = find(key);
    if (!v) return f;
    if (read(*v, f.value))
      f.lookup = JsonLookup::found;
    else
      f = {JsonLookup::wrongType, V{}};
    return f;
  }

  // One value of `type_`; the other members stay empty.
  Type type_ = Type::null;
  bool bool_ = false;
  bool integral_ = false;  // a number written without fraction or exponent, kept exactly
  std::int64_t integer_ = 0;
  double number_ = 0.0;
  std::string string_;
  Array items_;
  Members members_;
};

// What reading a JSON text gave: the value, or what is wrong and where.
struct JsonDocument {
  JsonValue value;
  std::string error;  // "" when the text parsed; else "line L, column C: what is wrong"
  bool ok() const { return error.empty(); }
};

class Json {
public:
  // Texts nested deeper than this are refused rather than read.
  static constexpr int kMaxDepth = 256;

  virtual ~Json() = default;
  // Reads one JSON value from UTF-8 text (nothing but blanks may follow it).
  virtual JsonDocument parse(std::string_view text) const = 0;
};

}  // namespace bay
