// On a Career red-light zone (a trigger BoxCollider with RedLightZone): keeps the zone's trigger
// enabled only while its signal shows red to its group. It never switches the zone on with the
// player's car inside it: it waits until the car has left, so a car that entered on green or
// amber is never caught by the change.
#pragma once

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

class BoxCollider;
class TrafficNetwork;

class RedLightSwitch : public Component {
public:
  int signal = -1;
  int group = 0;

  static void describe(Describe<RedLightSwitch>& d) {
    d.field("signal", &RedLightSwitch::signal).field("group", &RedLightSwitch::group);
  }

  void onStart() override;
  void onFixedStep() override;

  // The zone's trigger is on.
  bool armed() const;

private:
  bool playerInside() const;
  BoxCollider* zone_ = nullptr;
  const TrafficNetwork* network_ = nullptr;
};

}  // namespace bay
