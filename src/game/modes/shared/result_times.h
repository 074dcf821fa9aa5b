// The line of a result panel that gives the run's time and the level's best winning time, in
// the display language: "TIME 0:42.18   BEST 0:39.02", or "NEW BEST!" when this win set it.
#pragma once

#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/registry.h"

namespace bay {

// Minutes, seconds and hundredths: "1:05.30".
std::string formatRunTime(double seconds);

class ResultTimes : public Component {
public:
  static void describe(Describe<ResultTimes>&) {}

  // `best`: the level's best winning time, none before a first win.
  void show(double runSeconds, std::optional<double> best, bool newBest);
};

}  // namespace bay
