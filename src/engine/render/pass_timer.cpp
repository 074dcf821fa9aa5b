/*
 * Times passes as a chain of laps: the constructor sets the first start, and each lap ends one
 * pass and starts the next.
 */
#include "engine/render/pass_timer.h"

#include "engine/render/gpu/gl.h"

namespace bay {

PassTimer::PassTimer(bool on, RenderStats& stats) : on_(on), stats_(stats) {
  if (!on_) return;
  // Work queued earlier would otherwise count towards the first lap.
  glFinish();
  last_ = std::chrono::steady_clock::now();
}

void PassTimer::lap(Pass pass) {
  if (!on_) return;
  glFinish();
  auto now = std::chrono::steady_clock::now();
  stats_.passMs[int(pass)] += std::chrono::duration<double, std::milli>(now - last_).count();
  last_ = now;
}

}  // namespace bay
