// A Drift run's score: the sum of its slides, each slide's points times the combo multiplier of
// its chain. A slide that starts within 1.5 s of the last scored one's end joins its chain (x2,
// x3, ... up to x5); a slide ended by an obstacle scores nothing and breaks the chain.
#pragma once

namespace bay {

class DriftScore {
public:
  static constexpr double kComboWindow = 1.5;  // seconds from one slide's end to the next's start
  static constexpr int kMaxMultiplier = 5;

  // A slide that showed points ended by itself: adds its points times its multiplier and
  // returns what it added.
  int addSlide(int points, double startedAt, double endedAt);
  // A slide ended on an obstacle: its points are lost and the chain starts again.
  void breakChain() { chain_ = 0; }

  int total() const { return total_; }
  int lastAward() const { return lastAward_; }
  int multiplier() const { return chain_ < 1 ? 1 : chain_; }  // what the last scored slide earned
  // Whether a slide starting at `now` would still join the chain.
  bool chainOpen(double now) const { return chain_ > 0 && now - lastEnd_ <= kComboWindow; }
  // The multiplier a slide that started at `startedAt` earns.
  int multiplierFor(double startedAt) const {
    if (!chainOpen(startedAt)) return 1;
    return chain_ + 1 < kMaxMultiplier ? chain_ + 1 : kMaxMultiplier;
  }

private:
  int total_ = 0;
  int lastAward_ = 0;
  int chain_ = 0;  // scored slides in the current chain
  double lastEnd_ = 0.0;
};

}  // namespace bay
