// Seeded uniform random numbers. Tests and scenarios may queue the next integer draws.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace bay {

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
  std::mt19937_64 gen_;
  std::deque<int> queued_;
};

}  // namespace bay
