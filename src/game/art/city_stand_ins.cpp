#include "art/city_stand_ins.h"

#include "platform/component.h"

namespace bay {

namespace {
// A lamp head of a junction's lights: which of its signal's two groups it shows.
class SignalHeadStandIn : public Component {
public:
  int group = 0;
  static void describe(Describe<SignalHeadStandIn>& d) { d.field("group", &SignalHeadStandIn::group); }
};
}  // namespace

void registerCityStandIns(Registry& r) {
  if (!r.find("SignalHead")) r.component<SignalHeadStandIn>("SignalHead");
}

}  // namespace bay
