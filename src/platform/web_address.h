// Addresses that come from outside the game (the command line, a download, a catalogue) checked
// before they are fetched or opened: one reading for every caller, so that what one refuses no
// other takes.
#pragma once

#include <string>
#include <string_view>

namespace bay {

// "" when `url` is an http or https address with a host (and at most a port), written in the
// ASCII characters an address may hold (letters, digits, -._~:/?#[]@!$&'()*+,;= and %XX);
// otherwise why not, without quoting the address.
std::string webAddressRefusal(std::string_view url);

// "" when `url` may be handed to the system as a link: a web address as above, or a store link
// in the form market://details?id=PACKAGE, optionally followed by &NAME=VALUE parameters.
std::string linkRefusal(std::string_view url);

}  // namespace bay
