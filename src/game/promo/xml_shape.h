// How a record maps to XML: each record type describes its elements once, in order, and the
// same description reads and writes it.
//
//   struct StoreInfo {
//     std::string Name, URL;
//     static void describeXml(XmlShape<StoreInfo>& s) { s.text("Name", &StoreInfo::Name).text("URL", &StoreInfo::URL);
//     }
//   };
//
// A text is the element's character data; a list is a wrapper element holding one item element
// per entry, whose items are texts, whole numbers or records. A list kept in std::optional tells
// a missing wrapper (nullopt) from an empty one. Elements the record does not declare are
// ignored, and a declared element that is missing leaves the member as it was.
#pragma once

#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/xml.h"

namespace bay {

// A document that does not match its record: what and where ("CarCollection/Cars/Car[2]/Year: ...").
class XmlRecordError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

template <class T>
class XmlShape;

// The description of record type T, built once from T::describeXml.
template <class T>
const XmlShape<T>& xmlShapeOf() {
  static const XmlShape<T> shape = [] {
    XmlShape<T> s;
    T::describeXml(s);
    return s;
  }();
  return shape;
}

namespace xml_detail {

template <class V>
struct Item;  // how one value is written into, and read from, its own element

template <>
struct Item<std::string> {
  static void write(const std::string& v, XmlElement& e) { e.text = v; }
  static void read(std::string& v, const XmlElement& e, const std::string&) { v = e.text; }
};

template <>
struct Item<std::int32_t> {
  static void write(std::int32_t v, XmlElement& e) { e.text = std::to_string(v); }
  static void read(std::int32_t& v, const XmlElement& e, const std::string& path) {
    const std::string& t = e.text;
    const auto first = t.find_first_not_of(" \t\r\n");
    const auto last = t.find_last_not_of(" \t\r\n");
    std::int32_t n = 0;
    const char* begin = first == std::string::npos ? t.data() + t.size() : t.data() + first;
    const char* end = first == std::string::npos ? begin : t.data() + last + 1;
    const auto [ptr, ec] = std::from_chars(begin, end, n);
    if (begin == end || ec != std::errc() || ptr != end)
      throw XmlRecordError(path + ": \"" + t + "\" is not a whole number of 32 bits");
    v = n;
  }
};

template <class R>
struct Item {  // a nested record
  static void write(const R& v, XmlElement& e) { xmlShapeOf<R>().write(v, e); }
  static void read(R& v, const XmlElement& e, const std::string& path) { xmlShapeOf<R>().read(v, e, path); }
};

template <class V>
void readList(std::vector<V>& out, const XmlElement& wrapper, const std::string& item, const std::string& path) {
  out.clear();
  int i = 0;
  for (const XmlElement* e : wrapper.childrenNamed(item))
    Item<V>::read(out.emplace_back(), *e, path + "/" + item + "[" + std::to_string(++i) + "]");
}

template <class V>
void writeList(const std::vector<V>& list, XmlElement& wrapper, const std::string& item) {
  for (const V& v : list) Item<V>::write(v, wrapper.add(item));
}

}  // namespace xml_detail

template <class T>
class XmlShape {
public:
  // The element name of T when it is a document's root.
  XmlShape& root(std::string name) {
    root_ = std::move(name);
    return *this;
  }
  // A text, a whole number or a nested record in an element of its own.
  template <class V>
  XmlShape& element(std::string name, V T::*member) {
    fields_.push_back(
        Field{[=](const T& t, XmlElement& into) { xml_detail::Item<V>::write(t.*member, into.add(name)); },
              [=](T& t, const XmlElement& from, const std::string& path) {
                if (const XmlElement* e = from.child(name)) xml_detail::Item<V>::read(t.*member, *e, path + "/" + name);
              }});
    return *this;
  }
  XmlShape& text(std::string name, std::string T::*member) { return element(std::move(name), member); }
  // A list: the wrapper element `wrapper` with one element `item` per entry.
  template <class V>
  XmlShape& list(std::string wrapper, std::string item, std::vector<V> T::*member) {
    fields_.push_back(
        Field{[=](const T& t, XmlElement& into) { xml_detail::writeList(t.*member, into.add(wrapper), item); },
              [=](T& t, const XmlElement& from, const std::string& path) {
                if (const XmlElement* w = from.child(wrapper))
                  xml_detail::readList(t.*member, *w, item, path + "/" + wrapper);
              }});
    return *this;
  }
  template <class V>
  XmlShape& list(std::string wrapper, std::string item, std::optional<std::vector<V>> T::*member) {
    fields_.push_back(Field{[=](const T& t, XmlElement& into) {
                              if (t.*member) xml_detail::writeList(*(t.*member), into.add(wrapper), item);
                            },
                            [=](T& t, const XmlElement& from, const std::string& path) {
                              if (const XmlElement* w = from.child(wrapper))
                                xml_detail::readList((t.*member).emplace(), *w, item, path + "/" + wrapper);
                            }});
    return *this;
  }

  const std::string& rootName() const { return root_; }
  // T's elements appended to `into`, in the order described.
  void write(const T& t, XmlElement& into) const {
    for (const Field& f : fields_) f.write(t, into);
  }
  // T's members from the children of `from`; `path` names `from` in errors.
  void read(T& t, const XmlElement& from, const std::string& path) const {
    for (const Field& f : fields_) f.read(t, from, path);
  }

private:
  struct Field {
    std::function<void(const T&, XmlElement&)> write;
    std::function<void(T&, const XmlElement&, const std::string&)> read;
  };
  std::string root_;
  std::vector<Field> fields_;
};

}  // namespace bay
