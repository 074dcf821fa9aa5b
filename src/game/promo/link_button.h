// A link button: opens its scene-set address, or one handed to it, in the browser or the store.
// The address goes to the link opener exactly as given (which opens only http, https and market:
// links), so nothing the player or a download supplies can turn it into another kind of address.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class LinkButton : public Component {
public:
  std::string url;

  static void describe(Describe<LinkButton>& d) {
    d.field("url", &LinkButton::url).op("Open", &LinkButton::Open).op("OpenURL", &LinkButton::OpenURL);
  }

  void Open() { OpenURL(url); }
  void OpenURL(std::string address);
};

}  // namespace bay
