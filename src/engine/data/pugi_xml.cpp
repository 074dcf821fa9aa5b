/*
 * Reads XML text into a tree of XmlElement and writes such a tree back, with pugixml doing the
 * syntax. On reading, parse loads the text, checks the top level for exactly one root and no stray
 * text, and lets convert copy the tree; on writing, build makes the pugixml nodes that are then
 * saved. Only names, text and child elements cross over, not attributes or comments. Errors come
 * back in the document, prefixed with a position in the text.
 */
#include "engine/data/pugi_xml.h"

#include <pugixml.hpp>
#include <sstream>

#include "engine/data/text_position.h"

namespace bay {

namespace {

std::string describe(pugi::xml_parse_status status) {
  switch (status) {
    case pugi::status_unrecognized_tag: return "a tag that is not XML";
    case pugi::status_bad_pi: return "a malformed processing instruction or declaration";
    case pugi::status_bad_comment: return "a malformed comment";
    case pugi::status_bad_cdata: return "a malformed CDATA section";
    case pugi::status_bad_doctype: return "a malformed document type";
    case pugi::status_bad_pcdata: return "malformed text";
    case pugi::status_bad_start_element: return "a malformed start tag";
    case pugi::status_bad_attribute: return "a malformed attribute";
    case pugi::status_bad_end_element: return "a malformed end tag";
    case pugi::status_end_element_mismatch: return "an end tag that does not match its start tag, or one missing";
    case pugi::status_append_invalid_root: return "a document that can't be appended";
    case pugi::status_no_document_element: return "no root element";
    case pugi::status_out_of_memory: return "out of memory";
    default: return "unreadable text";
  }
}

// Knows just the four XML whitespace characters; an empty string counts as blank.
bool blank(const char* s) {
  for (; *s; ++s)
    if (*s != ' ' && *s != '\t' && *s != '\r' && *s != '\n') return false;
  return true;
}

// The tree below `node`, or the error when it nests too deep.
std::string convert(const pugi::xml_node& node, XmlElement& out, int depth) {
  // The root comes in at depth 1, so kMaxDepth levels are accepted. With a limit of 2, <a><b/></a>
  // passes and a child inside <b> is refused.
  if (depth > Xml::kMaxDepth) return "elements nested deeper than " + std::to_string(Xml::kMaxDepth) + " levels";
  out.name = node.name();
  for (const pugi::xml_node& c : node.children()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      // All text pieces of an element are joined and their place among the children is lost:
      // <a>x<b/>y</a> gives the text "xy".
      out.text += c.value();
    } else if (c.type() == pugi::node_element) {
      // The child is filled in place. The reference stays good because the recursion adds only to
      // that child's own list.
      std::string error = convert(c, out.children.emplace_back(), depth + 1);
      if (!error.empty()) return error;
    }
  }
  return {};
}

void build(const XmlElement& e, pugi::xml_node out) {
  out.set_name(e.name.c_str());
  // Text goes before the children, so <a>x<b/>y</a>, once read, is written as "xy" followed by
  // <b/>. Markup characters are escaped on saving.
  if (!e.text.empty()) out.append_child(pugi::node_pcdata).set_value(e.text.c_str());
  for (const XmlElement& c : e.children) build(c, out.append_child(pugi::node_element));
}

}  // namespace

XmlDocument PugiXml::parse(std::string_view text) const {
  XmlDocument doc;
  pugi::xml_document d;
  // As a fragment, so text outside the root is kept and can be refused rather than dropped; an
  // element whose whole text is blanks keeps them (layout between elements is still dropped).
  const pugi::xml_parse_result r =
      d.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment | pugi::parse_ws_pcdata_single,
                    pugi::encoding_utf8);
  if (!r) {
    // pugixml finds an unclosed element only when the text runs out, at its last byte.
    const bool cutShort = r.status == pugi::status_end_element_mismatch && std::size_t(r.offset) + 1 >= text.size();
    doc.error = cutShort ? textPosition(text, text.size()) + ": the text ends before every element is closed"
                         : textPosition(text, std::size_t(r.offset)) + ": " + describe(r.status);
    return doc;
  }
  pugi::xml_node root;
  for (const pugi::xml_node& n : d.children()) {
    // A negative offset means pugixml knows no position; the start of the text is reported
    // instead.
    const auto at = [&] { return textPosition(text, std::size_t(n.offset_debug() < 0 ? 0 : n.offset_debug())); };
    if (n.type() == pugi::node_element) {
      if (root) {
        doc.error = at() + ": a second root element <" + std::string(n.name()) + ">";
        return doc;
      }
      root = n;
    } else if ((n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) && !blank(n.value())) {
      std::size_t offset = std::size_t(n.offset_debug() < 0 ? 0 : n.offset_debug());
      while (offset < text.size() && std::string_view(" \t\r\n").find(text[offset]) != std::string_view::npos) ++offset;
      doc.error = textPosition(text, offset) + ": text outside the root element";
      return doc;
    }
  }
  // A fragment may lack a root without failing to load, even when the text is empty, so this is
  // checked here.
  if (!root) {
    doc.error = textPosition(text, text.size()) + ": " + describe(pugi::status_no_document_element);
    return doc;
  }
  if (std::string error = convert(root, doc.root, 1); !error.empty()) {
    // convert fills the tree as it goes, so the part built before the error is thrown away. The
    // position given is the root's, not that of the element that lies too deep.
    doc.root = {};
    doc.error = textPosition(text, std::size_t(root.offset_debug())) + ": " + error;
  }
  return doc;
}

std::string PugiXml::write(const XmlElement& root) const {
  pugi::xml_document d;
  build(root, d.append_child(pugi::node_element));
  std::ostringstream out;
  // Indents by two spaces and puts an XML declaration first, as the document has none of its own.
  d.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

}  // namespace bay
