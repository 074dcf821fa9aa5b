/*
 * Passes an address to the platform's link opener unchanged; without an opener, or when it reports
 * failure, a warning naming the button's object is all that happens.
 */
#include "promo/link_button.h"

#include "platform/links.h"
#include "platform/log.h"
#include "platform/object.h"

namespace bay {

void LinkButton::OpenURL(std::string address) {
  Links* links = services().links;
  if (!links) {
    log().warn("ApplicationOpen on " + object().path() + ": no link opener in this run; \"" + address +
               "\" not opened");
    return;
  }
  if (!links->open(address)) log().warn("ApplicationOpen on " + object().path() + ": \"" + address + "\" not opened");
}

}  // namespace bay
