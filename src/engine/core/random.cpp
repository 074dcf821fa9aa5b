/*
 * Draws integers and floats from a random engine, using integer arithmetic for whole numbers so
 * that each result is equally likely. Random::range serves queued values before it touches the
 * engine. The functions expect the engine to yield full 64-bit values.
 */
#include "platform/random.h"

#include <cmath>

namespace bay {

namespace {
// The high and low halves of the 128-bit product a * b, without a 128-bit type.
void multiplyWide(std::uint64_t a, std::uint64_t b, std::uint64_t& high, std::uint64_t& low) {
  const std::uint64_t aLo = a & 0xffffffffu, aHi = a >> 32, bLo = b & 0xffffffffu, bHi = b >> 32;
  const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
  // Sums three values below 2^32, so it cannot overflow; its upper half is the carry into high.
  const std::uint64_t middle = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
  low = (middle << 32) | (ll & 0xffffffffu);
  high = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
}
}  // namespace

std::uint64_t drawBelow(RandomEngine& engine, std::uint64_t bound) {
  std::uint64_t high = 0, low = 0;
  multiplyWide(engine(), bound, high, low);
  // The high word is the result, and low tells whether the draw fell in the uneven part. The
  // division is needed only when low is below bound. For bound 3 the threshold is 1, so just low
  // == 0 is redrawn.
  if (low < bound) {
    const std::uint64_t threshold = (0 - bound) % bound;  // 2^64 mod bound: the uneven tail
    while (low < threshold) multiplyWide(engine(), bound, high, low);
  }
  return high;
}

int drawInt(RandomEngine& engine, int minInclusive, int maxInclusive) {
  if (maxInclusive < minInclusive) return minInclusive;  // a one-value range still takes its draw
  // Widened to 64 bits first, as the full int range spans 2^32 values.
  const std::uint64_t span = std::uint64_t(std::int64_t(maxInclusive) - std::int64_t(minInclusive)) + 1;
  return int(std::int64_t(minInclusive) + std::int64_t(drawBelow(engine, span)));
}

float drawUnit(RandomEngine& engine) {
  const float u = float(engine()) * 0x1p-64f;
  // Rounding to float can lift the largest draws to exactly 1, so they are pulled back to the
  // float just below it.
  return u < 1.0f ? u : std::nextafter(1.0f, 0.0f);
}

float drawFloat(RandomEngine& engine, float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return drawUnit(engine) * (maxInclusive - minInclusive) + minInclusive;
}

int Random::range(int minInclusive, int maxExclusive) {
  // Queued values are returned as they are, without a range check, and leave the engine's sequence
  // where it was.
  if (!queued_.empty()) {
    int v = queued_.front();
    queued_.pop_front();
    return v;
  }
  if (maxExclusive <= minInclusive) return minInclusive;
  return drawInt(gen_, minInclusive, maxExclusive - 1);
}

float Random::range(float minInclusive, float maxInclusive) { return drawFloat(gen_, minInclusive, maxInclusive); }

}  // namespace bay
