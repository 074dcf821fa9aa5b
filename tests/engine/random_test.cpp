// A seed gives the same numbers under every standard library: the engine's output is fixed by the
// C++ standard and the bounded draws are our own, so pinned first draws hold on GCC's library,
// the NDK's libc++ and any other. Where the library is GCC's, the draws also equal its
// distributions', which the game used before: old seeds (and the golden replay) keep their numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "platform/random.h"

namespace bay {
namespace {

TEST(RandomTest, FirstDrawsOfASeedArePinned) {
  // The standard fixes the engine: its 10000th output from the default seed is in the standard.
  RandomEngine standard;
  standard.discard(9999);
  EXPECT_EQ(standard(), 9981545732273789042ull);

  Random random(42);
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(random.range(0, 100));
  for (int i = 0; i < 3; ++i) ints.push_back(random.range(-5, 6));
  ints.push_back(random.range(1, 1 << 30));
  EXPECT_EQ(ints, (std::vector<int>{75, 63, 75, 13, 90, 9, 1, -1, -2, 419050168}));
  std::vector<float> floats;
  for (int i = 0; i < 4; ++i) floats.push_back(random.range(0.0f, 1.0f));
  floats.push_back(random.range(-2.5f, 7.0f));
  EXPECT_EQ(floats, (std::vector<float>{0x1.95c236p-7f, 0x1.0c2324p-1f, 0x1.5edbep-1f, 0x1.46513p-1f, 0x1.568ad2p+2f}));

  RandomEngine engine(7);
  std::vector<std::uint64_t> below;
  for (std::uint64_t bound : {1ull, 3ull, 1000ull, (1ull << 32) + 1, (1ull << 63) + 5, ~0ull})
    below.push_back(drawBelow(engine, bound));
  EXPECT_EQ(below,
            (std::vector<std::uint64_t>{0, 2, 117, 3830737925ull, 7678669178672730308ull, 16615175643761230917ull}));
}

TEST(RandomTest, EmptyRangesDrawNothingAndOneValueRangesStillDraw) {
  RandomEngine a(3), b(3);
  EXPECT_EQ(drawInt(a, 5, 4), 5);
  EXPECT_EQ(drawFloat(a, 2.0f, 2.0f), 2.0f);
  EXPECT_EQ(a(), b()) << "an empty range takes no draw";
  EXPECT_EQ(drawInt(a, 9, 9), 9);
  b();
  EXPECT_EQ(a(), b()) << "a one-value range takes its draw, as before";
}

#if defined(__GLIBCXX__)
TEST(RandomTest, DrawsEqualGccLibraryDistributions) {
  struct IntCase {
    int lo, hi;
  };
  const IntCase ints[] = {{0, 0},
                          {0, 1},
                          {0, 99},
                          {-5, 5},
                          {1, (1 << 30) - 1},
                          {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
  const std::uint64_t bounds[] = {2, 7, 1000, (1ull << 32) + 1, (1ull << 63) + 5, ~0ull};
  const float floats[][2] = {{0.0f, 1.0f}, {-2.5f, 7.0f}, {100.0f, 100.5f}};
  for (std::uint64_t seed : {1ull, 42ull, 0x9e3779b97f4a7c15ull}) {
    RandomEngine ours(seed), theirs(seed);
    for (int round = 0; round < 2000; ++round) {
      for (const IntCase& c : ints)
        ASSERT_EQ(drawInt(ours, c.lo, c.hi), std::uniform_int_distribution<int>(c.lo, c.hi)(theirs))
            << "seed " << seed << " [" << c.lo << ", " << c.hi << "] round " << round;
      for (std::uint64_t bound : bounds)
        ASSERT_EQ(drawBelow(ours, bound), std::uniform_int_distribution<std::uint64_t>(0, bound - 1)(theirs))
            << "seed " << seed << " below " << bound << " round " << round;
      for (const auto& f : floats)
        ASSERT_EQ(drawFloat(ours, f[0], f[1]), std::uniform_real_distribution<float>(f[0], f[1])(theirs))
            << "seed " << seed << " [" << f[0] << ", " << f[1] << "] round " << round;
    }
  }
}
#endif

}  // namespace
}  // namespace bay
