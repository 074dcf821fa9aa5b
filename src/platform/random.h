// Seeded uniform random numbers. Tests and scenarios may queue the next integer draws.
//
// The engine is the 64-bit Mersenne Twister, whose output the C++ standard fixes; the bounded
// draws on it are our own, because the standard library's distributions are free to differ
// between libraries (GCC's and the NDK's libc++ give other numbers for the same seed).
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace bay {

using RandomEngine = std::mt19937_64;

// Uniform integer in [0, bound), bound > 0: Lemire's multiply-and-reject (the same numbers
// GCC's std::uniform_int_distribution draws from this engine).
std::uint64_t drawBelow(RandomEngine& engine, std::uint64_t bound);
// Uniform integer in [minInclusive, maxInclusive]; minInclusive, with no draw, when max < min.
int drawInt(RandomEngine& engine, int minInclusive, int maxInclusive);
// Uniform float in [0, 1): one draw scaled by 2^-64, the largest float below 1 where rounding
// reaches 1 (as GCC's std::generate_canonical<float> does).
float drawUnit(RandomEngine& engine);
// Uniform float in [minInclusive, maxInclusive]; minInclusive, with no draw, when max <= min.
float drawFloat(RandomEngine& engine, float minInclusive, float maxInclusive);

class Random {
public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void seed(std::uint64_t seed) { gen_.seed(seed); }
  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  // A queued value, if any, is returned instead (as queued, unchecked).
  int range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);
  // The next integer draws return these values, in order.
  void queue(const std::vector<int>& values) { queued_.insert(queued_.end(), values.begin(), values.end()); }
  std::size_t queuedCount() const { return queued_.size(); }

private:
  RandomEngine gen_;
  std::deque<int> queued_;
};

}  // namespace bay
