/*
 * Decides whether a web or market link is acceptable and says why not. Each check returns an empty
 * string for success or the rest of a sentence beginning with "it", "its" or "a", and the first
 * failure is passed straight up. Characters are checked before any splitting, so the later steps
 * see only printable ASCII.
 */
#include "platform/web_address.h"

#include <algorithm>
#include <cctype>

namespace bay {

namespace {

// The prefix must be given in lower case, because only s is folded.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char p, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == p;
         });
}

bool isAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The characters an address may hold outside a %XX escape.
bool isAddressChar(char c) {
  return isAlnum(c) || std::string_view("-._~:/?#[]@!$&'()*+,;=").find(c) != std::string_view::npos;
}

// "" when every byte is a printable ASCII address character and every % starts an escape.
std::string badCharacter(std::string_view url) {
  for (std::size_t i = 0; i < url.size(); ++i) {
    const auto u = static_cast<unsigned char>(url[i]);
    if (u >= 0x80) return "it holds a character outside ASCII";
    if (u <= ' ' || u == 0x7f) return "it holds a blank or a control character";
    if (url[i] == '%') {
      // Needs two more bytes after the %, so "%4" at the end is refused; "%41" passes and its
      // digits are skipped.
      if (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2]))
        return "a % is not followed by two hex digits";
      i += 2;
    } else if (!isAddressChar(url[i])) {
      return std::string("it holds '") + url[i] + "', which an address may not";
    }
  }
  return {};
}

// "" when `authority` is a host name or [IP literal], with an optional port.
std::string badAuthority(std::string_view authority) {
  if (authority.find('@') != std::string_view::npos) return "it names a user before the host";
  std::string_view host = authority, port;
  // A bracketed address contains colons itself, so the port is looked for only after the closing
  // bracket. Just the characters inside are checked, not the address's structure.
  if (authority.starts_with('[')) {
    const auto close = authority.find(']');
    if (close == std::string_view::npos || close == 1) return "its host is not a whole [address]";
    for (char c : authority.substr(1, close - 1))
      if (!isHex(c) && c != ':' && c != '.') return "its host is not a whole [address]";
    host = authority.substr(0, close + 1);
    port = authority.substr(close + 1);
    if (!port.empty() && !port.starts_with(':')) return "its host is not a whole [address]";
  } else if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    // port keeps its colon, which tells "host:" (refused for an empty port) from "host" (no port
    // given).
    port = authority.substr(colon);
  }
  if (host.empty()) return "it names no host";
  // % is not among the allowed characters, so an escape that passed badCharacter is still refused
  // in a host.
  if (!host.starts_with('['))
    for (char c : host)
      if (!isAlnum(c) && c != '-' && c != '.' && c != '_') return "its host holds '" + std::string(1, c) + "'";
  if (!port.empty()) {
    port.remove_prefix(1);
    // The length and digit tests must come before std::stoi, which would throw on non-numbers or
    // on values too large for int.
    if (port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::stoi(std::string(port)) > 65535)
      return "its port is not a number up to 65535";
  }
  return {};
}

}  // namespace

std::string webAddressRefusal(std::string_view url) {
  if (url.empty()) return "it is empty";
  if (std::string why = badCharacter(url); !why.empty()) return why;
  std::string_view rest;
  if (startsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else if (startsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else
    return "it is not an http:// or https:// address";
  // The authority ends at the first /, ? or #, or at the end of the text: "host:8080/a?b" leaves
  // "host:8080".
  return badAuthority(rest.substr(0, rest.find_first_of("/?#")));
}

std::string linkRefusal(std::string_view url) {
  // The scheme matches in any letter case, but the "//details?id=" after it must match exactly.
  if (!startsWithNoCase(url, "market:")) return webAddressRefusal(url);
  if (std::string why = badCharacter(url); !why.empty()) return why;
  constexpr std::string_view kDetails = "//details?id=";
  std::string_view rest = url.substr(7);
  if (!rest.starts_with(kDetails)) return "a market: link must read market://details?id=PACKAGE";
  rest.remove_prefix(kDetails.size());
  // The package name ends at the first &, so further parameters are accepted without a check of
  // their own.
  const std::string_view package = rest.substr(0, rest.find('&'));
  if (package.empty() ||
      !std::all_of(package.begin(), package.end(), [](char c) { return isAlnum(c) || c == '.' || c == '_'; }))
    return "a market: link must name a package (letters, digits, . and _)";
  // A # inside the package name has already failed above; this catches one in the parameters after
  // it.
  if (rest.find('#') != std::string_view::npos) return "a market: link carries no fragment";
  return {};
}

}  // namespace bay
