// Records to XML text and back, by the element names each record type declares (xml_shape.h).
// The XML service comes from the caller's component: Converter::Deserialize<T>(*services().xml, text).
#pragma once

#include <cassert>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/xml.h"
#include "promo/xml_shape.h"

namespace bay::XMLUtils {

// Text that is no well-formed document, or a document that is not the record asked for.
class ConversionError : public XmlRecordError {
public:
  using XmlRecordError::XmlRecordError;
};

class Converter {
public:
  // An in-memory stream holding `s` as UTF-8 text, positioned at its start.
  static std::stringstream GenerateStreamFromString(std::string_view s);

  // The record of type T read from XML text. Throws ConversionError naming what is wrong and
  // where: malformed text (line and column), another root element, or a value that does not fit.
  template <class T>
  static T Deserialize(const Xml& xml, std::string_view content) {
    return fromDocument<T>(xml.parse(content));
  }
  // From a stream (a byte stream or a text reader): read to its end, then as text.
  template <class T>
  static T Deserialize(const Xml& xml, std::istream& target) {
    return Deserialize<T>(xml, readAll(target));
  }
  // From a document already read.
  template <class T>
  static T Deserialize(const XmlElement& root) {
    const XmlShape<T>& shape = xmlShapeOf<T>();
    assert(!shape.rootName().empty() && "a record read as a document declares its root");
    if (root.name != shape.rootName())
      throw ConversionError("the document's root element is <" + root.name + ">, not <" + shape.rootName() + ">");
    T t{};
    try {
      shape.read(t, root, root.name);
    } catch (const XmlRecordError& e) {
      throw ConversionError(e.what());
    }
    return t;
  }

  // The record as XML text.
  template <class T>
  static std::string Serialize(const Xml& xml, const T& target) {
    return xml.write(toDocument(target));
  }
  // The record's XML written to `writer`.
  template <class T>
  static void Serialize(const Xml& xml, const T& target, std::ostream& writer) {
    writer << Serialize(xml, target);
  }

  // The record as a tree, its root named as T declares.
  template <class T>
  static XmlElement toDocument(const T& target) {
    const XmlShape<T>& shape = xmlShapeOf<T>();
    assert(!shape.rootName().empty() && "a record written as a document declares its root");
    XmlElement root(shape.rootName());
    shape.write(target, root);
    return root;
  }

private:
  static std::string readAll(std::istream& in);
  template <class T>
  static T fromDocument(const XmlDocument& doc) {
    if (!doc.ok()) throw ConversionError("malformed XML: " + doc.error);
    return Deserialize<T>(doc.root);
  }
};

}  // namespace bay::XMLUtils
