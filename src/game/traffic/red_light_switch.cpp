/*
 * Matches a trigger collider to a traffic signal on each fixed step: off at once when the colour
 * is not red, on when it is red and the player's car is clear of the box. onStart finds the
 * collider and the network and logs what is missing.
 */
#include "traffic/red_light_switch.h"

#include <cmath>

#include "platform/colliders.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "traffic/traffic_network.h"

namespace bay {

namespace {
// The player's car reaches this far from its centre (half its length and a little).
constexpr float kCarReach = 2.4f;
}  // namespace

void RedLightSwitch::onStart() {
  // If several boxes are triggers, the last one is used.
  for (BoxCollider* b : object().getComponents<BoxCollider>())
    if (b->isTrigger) zone_ = b;
  network_ = scene().findComponent<TrafficNetwork>();
  if (!zone_) log().error("RedLightSwitch " + object().path() + ": no trigger BoxCollider to switch");
  if (!network_)
    log().error("RedLightSwitch " + object().path() + ": no TrafficNetwork in the scene");
  else if (!network_->signal(signal))
    log().error("RedLightSwitch " + object().path() + ": signal " + std::to_string(signal) + " is not in the network");
  // One step now, so the trigger does not wait for the first fixed step to match the signal.
  onFixedStep();
}

bool RedLightSwitch::armed() const { return zone_ && zone_->enabled(); }

bool RedLightSwitch::playerInside() const {
  const Object* player = scene().findWithTag("Player");
  if (!player || !zone_) return false;
  // The car's centre in the zone's frame, against the box grown by the car's reach.
  const Transform& t = object().transform();
  const Vec3 local = t.inverseTransformPoint(player->transform().position()) - zone_->center;
  const Vec3 scale = glm::abs(t.localScale());
  const Vec3 half = 0.5f * zone_->size;
  // The reach is in metres but the box is in local units: at scale 2 it becomes 1.2. The floor
  // avoids dividing by a zero scale.
  const Vec3 reach = kCarReach / glm::max(scale, Vec3(1e-3f));
  return std::abs(local.x) < half.x + reach.x && std::abs(local.y) < half.y + reach.y &&
         std::abs(local.z) < half.z + reach.z;
}

void RedLightSwitch::onFixedStep() {
  if (!zone_) return;
  // Without a network this is false, so the zone stays off.
  const bool red = network_ && network_->colourOf(signal, group) == SignalColour::red;
  if (!red) {
    if (zone_->enabled()) zone_->setEnabled(false);
  } else if (!zone_->enabled() && !playerInside()) {
    zone_->setEnabled(true);
  }
}

}  // namespace bay
