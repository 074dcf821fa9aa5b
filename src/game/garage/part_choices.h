// The garage's part choices as a car in a scene holds them: one object per spoiler or exhaust
// choice, and per rim choice a set of four rims, one a wheel. The showroom car and the gameplay
// car show them alike.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "garage/garage_colors.h"
#include "platform/log.h"
#include "platform/object.h"

namespace bay::garage {

using RimSets = std::array<std::vector<Object*>, kChoices>;  // rim set N at N

inline void hideAll(const std::vector<Object*>& choices) {
  for (Object* o : choices)
    if (o) o->setActive(false);
}

// Shows choice i; a choice the car has no object for shows choice 0, with a warning that begins
// with `who`. A car without these parts shows nothing.
inline void showChoice(const std::vector<Object*>& choices, int i, const char* what, Log& log, const char* who) {
  if (choices.empty()) return;
  if (i < 0 || std::size_t(i) >= choices.size()) {
    log.warn(std::string(who) + what + " " + std::to_string(i) + " is not one of the " +
             std::to_string(choices.size()) + " choices; showing choice 0");
    i = 0;
  }
  if (choices[std::size_t(i)]) choices[std::size_t(i)]->setActive(true);
}

// Shows rim set i alone (set 0 for a choice outside the sets).
inline void showRims(const RimSets& rims, int i) {
  for (std::size_t wheel = 0; wheel < 4; ++wheel)
    for (const std::vector<Object*>& set : rims)
      if (wheel < set.size() && set[wheel]) set[wheel]->setActive(false);
  for (Object* o : rims[std::size_t(orFirst(i, kChoices))])
    if (o) o->setActive(true);
}

}  // namespace bay::garage
