// A junction's light cycle: group 0 green, amber, all red; then group 1 the same.
#pragma once

#include <cmath>

namespace bay {

enum class SignalColour { green, amber, red };

struct SignalTiming {
  float offset = 0.0f;  // seconds the cycle is ahead of the network's clock
  float green = 14.0f;
  float amber = 3.0f;
  float allRed = 2.0f;

  float cycle() const { return 2.0f * (green + amber + allRed); }

  // The colour shown to `group` (0 or 1) at `t` seconds of the network's clock.
  SignalColour colourAt(int group, double t) const {
    const double c = cycle();
    if (!(c > 0.0)) return SignalColour::green;
    double p = std::fmod(t + offset, c);
    if (p < 0.0) p += c;
    // Group 1's half of the cycle starts where group 0's ends.
    if (group != 0) p = std::fmod(p + c / 2.0, c);
    if (p < green) return SignalColour::green;
    if (p < green + amber) return SignalColour::amber;
    return SignalColour::red;
  }
};

}  // namespace bay
