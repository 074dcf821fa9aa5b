/*
 * Walks along the searched moves, replayed into poses, and from each pose jumps to the farthest
 * tried pose that a clear and cheaper Reeds-Shepp word reaches; where none does, it copies one
 * move. The direction and curvature last taken are carried along to price the next stretch.
 * moves[i] leads from poses[i] to poses[i + 1], which ties the indices together.
 */
#include "planner/path_shortcut.h"

#include <algorithm>

#include "planner/reeds_shepp.h"

namespace bay::levels {

namespace {

constexpr int kReach = 90;  // search moves a shortcut may span
constexpr int kStride = 3;  // ends tried: the last pose, then every third one back
constexpr int kTries = 4;   // clear checks per pair of ends, cheapest words first

}  // namespace

std::vector<Move> shortcut(const Pose& start, const std::vector<Move>& moves, const DriveSpace& space,
                           const DriveCost& cost, double sampleSpacing) {
  const int n = int(moves.size());
  std::vector<Pose> poses{start};
  for (const Move& m : moves) poses.push_back(advance(poses.back(), m.curvature, m.length));

  std::vector<Move> out;
  int direction = 0;
  double curvature = 0.0;
  auto take = [&](const std::vector<Move>& ms) {
    for (const Move& m : ms) {
      out.push_back(m);
      direction = m.length > 0 ? 1 : -1;
      curvature = m.curvature;
    }
  };
  for (int i = 0; i < n;) {
    bool jumped = false;
    // Later ends come first. With i = 0 and n = 10, j runs 10, 9, 6, 3; a span of one move is not
    // tried.
    for (int j = std::min(n, i + kReach); j >= i + 2 && !jumped; j -= (j == n ? 1 : kStride)) {
      const Move* next = j < n ? &moves[j] : nullptr;
      std::vector<Move> original(moves.begin() + i, moves.begin() + j);
      double before = cost.of(direction, curvature, original, next);
      std::vector<std::pair<double, std::vector<Move>>> words;
      for (auto& w : reedsSheppWords(poses[i], poses[j], cost.car.turnRadius)) {
        double c = cost.of(direction, curvature, w, next);
        // Both costs are given the following move, so the join after the stretch can count; the
        // small margin keeps rounding from passing as a gain.
        if (c < before - 1e-6) words.emplace_back(c, std::move(w));
      }
      std::sort(words.begin(), words.end(), [](auto& a, auto& b) { return a.first < b.first; });
      for (int t = 0; t < int(words.size()) && t < kTries; ++t)
        if (space.clear(poses[i], words[t].second, sampleSpacing)) {
          take(words[t].second);
          i = j;
          jumped = true;
          break;
        }
    }
    if (!jumped) {
      take({moves[i]});
      ++i;
    }
  }
  return out;
}

}  // namespace bay::levels
