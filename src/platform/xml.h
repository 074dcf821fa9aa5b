// XML documents as a small tree of elements, and the service that reads and writes them as text.
// Attributes, comments and processing instructions are not kept: the game's documents carry
// everything in element names and texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bay {

struct XmlElement {
  std::string name;
  std::string text;  // the element's own character data (CDATA included), in document order
  std::vector<XmlElement> children;

  XmlElement() = default;
  explicit XmlElement(std::string elementName, std::string elementText = {})
      : name(std::move(elementName)), text(std::move(elementText)) {}

  // Appends a child and returns it (valid until the next child is added).
  XmlElement& add(std::string childName, std::string childText = {}) {
    return children.emplace_back(std::move(childName), std::move(childText));
  }
  // The first child called `childName`, or null.
  const XmlElement* child(std::string_view childName) const {
    for (const XmlElement& c : children)
      if (c.name == childName) return &c;
    return nullptr;
  }
  // Every child called `childName`, in document order.
  std::vector<const XmlElement*> childrenNamed(std::string_view childName) const {
    std::vector<const XmlElement*> found;
    for (const XmlElement& c : children)
      if (c.name == childName) found.push_back(&c);
    return found;
  }

  bool operator==(const XmlElement&) const = default;
};

// What reading a document gave: its root element, or what is wrong and where.
struct XmlDocument {
  XmlElement root;
  std::string error;  // "" when the text parsed; else "line L, column C: what is wrong"
  bool ok() const { return error.empty(); }
};

class Xml {
public:
  // Documents nested deeper than this are refused rather than read.
  static constexpr int kMaxDepth = 256;

  virtual ~Xml() = default;
  // Reads UTF-8 text holding exactly one root element. Malformed text, an empty text, a second
  // root element or text outside the root give an error naming the line and column.
  virtual XmlDocument parse(std::string_view text) const = 0;
  // The document as indented UTF-8 text with an XML declaration; text is escaped.
  virtual std::string write(const XmlElement& root) const = 0;
};

}  // namespace bay
