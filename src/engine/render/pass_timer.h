// With RenderSettings::timePasses, finishes the GPU's work at each lap and adds the wall time
// since the last one to that pass: a software GPU's share per pass, in benchmarks only.
#pragma once

#include <chrono>

#include "engine/render/render_stats.h"

namespace bay {

class PassTimer {
public:
  PassTimer(bool on, RenderStats& stats);
  void lap(Pass pass);

private:
  bool on_;
  RenderStats& stats_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace bay
