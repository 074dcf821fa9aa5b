/*
 * Scores a slide, reading its multiplier before its own end time replaces the previous slide's.
 */
#include "modes/untimed/drift_score.h"

namespace bay {

int DriftScore::addSlide(int points, double startedAt, double endedAt) {
  chain_ = multiplierFor(startedAt);
  lastEnd_ = endedAt;
  lastAward_ = points * chain_;
  total_ += lastAward_;
  return lastAward_;
}

}  // namespace bay
