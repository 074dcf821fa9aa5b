// The XML service: documents read into trees and written back, and every kind of broken text
// refused with where and what, never a crash or a half-read tree.
#include "engine/data/pugi_xml.h"

#include <gtest/gtest.h>

#include <string>

namespace bay {
namespace {

TEST(Xml, ReadsElementsTextsAndOrder) {
  PugiXml xml;
  const XmlDocument doc = xml.parse(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<!-- a catalogue -->\n"
      "<Root a=\"ignored\">\n"
      "  <B>one &amp; &lt;two&gt;</B>\n"
      "  <A><![CDATA[<raw>]]> text</A>\n"
      "  <B>2</B>\n"
      "  <Empty/>\n"
      "</Root>\n");
  ASSERT_TRUE(doc.ok()) << doc.error;
  EXPECT_EQ(doc.root.name, "Root");
  // B, A, B and Empty; the declaration, the comment and the attribute add no children.
  ASSERT_EQ(doc.root.children.size(), 4u);
  EXPECT_EQ(doc.root.children[0].text, "one & <two>");
  // The CDATA section and the plain text after it join into one text, with the space between them
  // kept.
  EXPECT_EQ(doc.root.child("A")->text, "<raw> text");
  ASSERT_EQ(doc.root.childrenNamed("B").size(), 2u);
  EXPECT_EQ(doc.root.childrenNamed("B")[1]->text, "2");
  // An element without text gives an empty string, an absent one a null pointer, so callers can
  // tell them apart.
  EXPECT_EQ(doc.root.child("Empty")->text, "");
  EXPECT_EQ(doc.root.child("Missing"), nullptr);
  EXPECT_EQ(doc.root.text, "") << "indentation between elements is no text";
}

TEST(Xml, WrittenTreesReadBackEqual) {
  PugiXml xml;
  XmlElement root("Doc");
  // Each child holds something a round trip could lose: markup characters, multi-byte text, spaces
  // at the ends, and a text of nothing but blanks, which must survive although blanks between
  // elements are dropped.
  root.add("Markup", "a < b && c > \"d\" 'e'");
  root.add("Unicode", "Größe 停车 \xF0\x9F\x9A\x97");
  root.add("Spaces", "  kept at both ends  ");
  root.add("Blanks", " \n ");
  // The reference is used up before root gets its next child, so it doesn't depend on elements
  // staying in place when the list grows.
  XmlElement& nested = root.add("Nested");
  nested.add("Deeper").add("Deepest", "x");
  nested.add("Empty");
  root.add("Nested", "second of the name");

  const std::string text = xml.write(root);
  EXPECT_EQ(text.rfind("<?xml", 0), 0u) << text;
  EXPECT_EQ(text.find("a < b"), std::string::npos) << "markup is escaped: " << text;
  const XmlDocument back = xml.parse(text);
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.root, root) << text;
}

TEST(Xml, MalformedTextIsRefusedWithWhereAndWhat) {
  PugiXml xml;
  struct Case {
    const char* text;
    const char* error;  // the whole message
  };
  const Case cases[] = {
      {"", "line 1, column 1: no root element"},
      {"  \n  ", "line 2, column 3: no root element"},
      {"<?xml version=\"1.0\"?>\n<!-- only a comment -->", "line 2, column 24: no root element"},
      {"<a>\n  <b>\n</a>", "line 3, column 3: an end tag that does not match its start tag, or one missing"},
      {"<a>\n<b>text", "line 2, column 8: the text ends before every element is closed"},
      {"<a>", "line 1, column 4: the text ends before every element is closed"},
      {"<a></a>\n<b/>", "line 2, column 2: a second root element <b>"},
      {"<a/> trailing words", "line 1, column 6: text outside the root element"},
      {"words first <a/>", "line 1, column 1: text outside the root element"},
      {"<a x=1/>", "line 1, column 6: a malformed attribute"},
      {"<a><!-- never closed </a>", "line 1, column 25: a malformed comment"},
      {"<a><![CDATA[open</a>", "line 1, column 13: a malformed CDATA section"},
      {"<1a/>", "line 1, column 2: a tag that is not XML"},
      {"<a></ a>", "line 1, column 6: an end tag that does not match its start tag, or one missing"},
      {"\x89PNG\r\n\x1a\n", "line 1, column 1: text outside the root element"},
  };
  for (const Case& c : cases) {
    const XmlDocument doc = xml.parse(c.text);
    EXPECT_FALSE(doc.ok()) << c.text;
    EXPECT_EQ(doc.error, c.error) << "for: " << c.text;
    // A failed parse leaves the root equal to a default-made element.
    EXPECT_EQ(doc.root, XmlElement()) << "nothing half-read is handed on: " << c.text;
  }
}

TEST(Xml, DeepNestingIsRefusedNotRecursedInto) {
  PugiXml xml;
  // Builds well-formed text, so depth is the sole reason to refuse it: nested(2) is
  // "<e><e></e></e>".
  const auto nested = [](int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<e>";
    for (int i = 0; i < depth; ++i) s += "</e>";
    return s;
  };
  EXPECT_TRUE(xml.parse(nested(Xml::kMaxDepth)).ok());
  const XmlDocument deep = xml.parse(nested(200000));
  // The position is the name of the outermost element, column 2, not the tag that went too deep:
  // the 257th would start at column 256 * 3 + 1 = 769.
  EXPECT_EQ(deep.error, "line 1, column 2: elements nested deeper than 256 levels");
}

}  // namespace
}  // namespace bay
