// Opens a link in the system's browser or store. Only http and https addresses with a host and
// market://details?id= store links, in plain ASCII, are handed on (platform/web_address.h);
// anything else (file:, javascript:, an app's own scheme) is refused and logged.
#pragma once

#include <string_view>

namespace bay {

class Links {
public:
  virtual ~Links() = default;
  // Opens `url`. False if it was refused or the system could not open it (both logged).
  virtual bool open(std::string_view url) = 0;
};

}  // namespace bay
