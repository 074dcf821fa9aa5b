/*
 * Refills the time bar when the car enters, then moves the pickup to a drawn place. The next flag
 * blocks a second refill until the car's exit.
 */
#include "modes/checkpoint/time_pickup.h"

#include "platform/contact.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace bay {

namespace {
bool isPlayer(const Contact& c) { return c.other && c.other->compareTag("Player"); }
}  // namespace

void TimePickup::onStart() {
  next = true;
  time_ = scene().find("timeBar");
  timeBar = time_ ? time_->getComponent<Image>() : nullptr;
  rnd = random().range(0, 4);
  moveTo(rnd);
}

void TimePickup::moveTo(int place) {
  // A draw queued out of range, or a list shorter than four, leaves the pickup where it is.
  if (place < 0 || std::size_t(place) >= pos.size() || !pos[std::size_t(place)]) return;
  object().transform().setPosition(pos[std::size_t(place)]->transform().position());
}

void TimePickup::onTriggerEnter(const Contact& c) {
  if (!isPlayer(c) || !next) return;
  if (timeBar) timeBar->fillAmount = 1.0f;
  rnd2 = random().range(0, 4);
  // A draw equal to rnd is swapped for its mirror: 1 gives 2, 3 gives 0. For rnd from 0 to 3 the
  // two differ, as no whole number is its own mirror.
  moveTo(rnd2 == rnd ? 3 - rnd : rnd2);
  log().info("girdi ");
  next = false;
}

void TimePickup::onTriggerExit(const Contact& c) {
  if (!isPlayer(c)) return;
  next = true;
  log().info("çıktııııı ");
}

}  // namespace bay
