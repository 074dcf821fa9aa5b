// The XML service on pugixml.
#pragma once

#include "platform/xml.h"

namespace bay {

class PugiXml final : public Xml {
public:
  XmlDocument parse(std::string_view text) const override;
  std::string write(const XmlElement& root) const override;
};

}  // namespace bay
