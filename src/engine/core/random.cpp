/*
 * Draws ints and floats from one generator. Queued values replace int draws first, in order and
 * without a range check; an empty range gives its minimum without drawing.
 */
#include "platform/random.h"

namespace bay {

int Random::range(int minInclusive, int maxExclusive) {
  if (!queued_.empty()) {
    int v = queued_.front();
    queued_.pop_front();
    return v;
  }
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(gen_);
}

float Random::range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
  return d(gen_);
}

}  // namespace bay
