/*
 * Turns a parking problem into a drive by running weighted searches over a grid of position,
 * heading and direction. planPath rejects hopeless starts, builds one DriveSpace and one DriveCost
 * shared by the passes, and hands the best cost so far to an improving Search as a bound. In a
 * Search, run pops the cheapest-looking node, tries to finish from it and expands it; both steps
 * can append goal nodes, which wait in the same queue. Nodes refer to their parents by index, so
 * finished can walk back from a goal and restore the moves, which planPath then tidies.
 */
#include "planner/path_planner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>

#include "planner/drive_space.h"
#include "planner/path_shortcut.h"
#include "planner/reeds_shepp.h"
#include "planner/state_table.h"

namespace bay::levels {

const char* statusName(PlanStatus s) {
  switch (s) {
    case PlanStatus::found: return "found";
    case PlanStatus::unreachable: return "unreachable: a gap on the way is narrower than the car";
    case PlanStatus::notFound: return "no drive found";
    case PlanStatus::startBlocked: return "the car starts touching something";
  }
  return "?";
}

bool parked(const ParkProblem& problem, const CarSpec& car, const Pose& rear) {
  Vec2 c = car.centreOf(rear);
  return std::abs(c.x - problem.winCentre.x) < problem.winHalf &&
         std::abs(c.z - problem.winCentre.z) < problem.winHalf && contains(problem.bay, car.body(rear));
}

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kFinishTries = 6;  // most finishing words run through something; the cheapest few are worth a look

struct Node {
  Pose pose;
  double g = 0.0;
  int parent = -1;
  Move move;          // from the parent
  int direction = 0;  // of that move: 1 forwards, -1 in reverse, 0 at the start
  int finish = -1;    // a goal node: its finishing word in Search::finishes_
  bool closed = false;
};

// One search move worked out once from a pose at the origin facing +Z: where each collision
// sample lies ahead and to the left, and how far the heading has turned.
struct Primitive {
  Move move;
  int direction = 0;
  struct Sample {
    double ahead, left, turn, cosTurn, sinTurn, length;
  };
  std::vector<Sample> samples;
};

struct SearchResult {
  bool found = false;
  bool cutShort = false;
  std::vector<Move> moves;  // as searched, not yet joined
  double cost = 0.0;
  long expansions = 0;
};

class Search {
public:
  Search(const ParkProblem& p, const CarSpec& car, const PlannerOptions& o, const SearchPass& pass,
         const DriveSpace& space, const DriveCost& cost, double bound)
      : p_(p), car_(car), o_(o), pass_(pass), space_(space), cost_(cost), bestCost_(bound) {
    // The extra 8 cells pair with the offset of 4 in keyOf: four spare cells on each side, since
    // the area bounds the car's centre while the key is of the rear axle.
    nx_ = int(std::ceil((p.areaMax.x - p.areaMin.x) / pass.cellSize)) + 8;
    nz_ = int(std::ceil((p.areaMax.z - p.areaMin.z) / pass.cellSize)) + 8;
    const double k = 1.0 / car.turnRadius;
    // Rounding up keeps samples no farther apart than sampleSpacing: a step of 0.25 with spacing
    // 0.1 gives 3 samples about 0.083 apart. The last one is the end of the move.
    int n = std::max(1, int(std::ceil(pass.step / o.sampleSpacing)));
    for (int direction : {1, -1})
      for (double curvature : {k, 0.5 * k, 0.0, -0.5 * k, -k}) {
        Primitive prim{{curvature, direction * pass.step}, direction, {}};
        for (int i = 1; i <= n; ++i) {
          double len = prim.move.length * i / n;
          Pose q = advance({0.0, 0.0, 0.0}, curvature, len);
          double turn = curvature * len;
          // At heading 0 ahead is +Z and left is +X.
          prim.samples.push_back({q.z, q.x, turn, std::cos(turn), std::sin(turn), len});
        }
        primitives_.push_back(prim);
      }
    finishPoses_ = {car.rearFromCentre(p.winCentre, p.bay.heading),
                    car.rearFromCentre(p.winCentre, p.bay.heading + kPi)};
  }

  SearchResult run() {
    SearchResult result;
    nodes_.push_back({p_.start, 0.0, -1, {}, 0, -1, false});
    states_.set(keyOf(p_.start, 0), 0);
    push(0, heuristic(p_.start, car_.centreOf(p_.start)));
    while (!open_.empty()) {
      int id = open_.top().second;
      open_.pop();
      Node& n = nodes_[id];
      // A goal waits at its plain cost with no guide added, so when it comes out no other entry
      // has a lower priority value. The test comes before the table lookup because goal nodes are
      // not entered in states_.
      if (n.finish >= 0) return finished(id, result);
      const int* current = states_.find(keyOf(n.pose, n.direction));
      // The queue cannot drop entries, so a node replaced by a cheaper one in its cell still comes
      // out later; it is skipped here because the table names another node.
      if (n.closed || !current || *current != id) continue;
      n.closed = true;
      if (++result.expansions > pass_.maxExpansions) {
        result.cutShort = true;
        break;
      }
      // Both calls may grow nodes_ and move its elements, so n must not be used from here on.
      tryFinish(id, result.expansions);
      expand(id);
    }
    if (bestFinish_ >= 0) return finished(bestFinish_, result);
    return result;
  }

private:
  using Item = std::pair<double, int>;

  // Must give the same answer as parked; it takes the sine and cosine ready-made because it runs
  // on every free sample.
  bool parkedAt(const Pose& rear, double cosH, double sinH) const {
    Vec2 c{rear.x + sinH * car_.centreAhead(), rear.z + cosH * car_.centreAhead()};
    if (std::abs(c.x - p_.winCentre.x) >= p_.winHalf || std::abs(c.z - p_.winCentre.z) >= p_.winHalf) return false;
    return contains(p_.bay, Box(c, {car_.width / 2.0, car_.length / 2.0}, rear.heading, cosH, sinH));
  }

  // The larger of two guides: the centre's way round obstacles, and the shortest drive that
  // ignores them but ends squarely in the bay (less a little, as the bay allows some play).
  double heuristic(const Pose& rear, Vec2 centre) const {
    double around = space_.grid().distance(centre);
    if (std::isinf(around)) return kInf;
    // Direction 0 makes both ways of driving share one entry. The stored length is that of the
    // first pose seen in the cell and serves for later poses there.
    auto key = keyOf(rear, 0);
    const float* known = squaredGuide_.find(key);
    double squared;
    if (known) {
      squared = *known;
    } else {
      squared = kInf;
      for (const Pose& goal : finishPoses_) squared = std::min(squared, reedsSheppLength(rear, goal, car_.turnRadius));
      squaredGuide_.set(key, float(squared));
    }
    return std::max(around, squared - o_.finishPlay) / cost_.driver.forwardSpeed;
  }

  // Packs the cells as mixed-radix digits, with the lowest bit set for forwards; direction 0
  // shares the reverse key. With cellSize 0.2, a pose 1.1 beyond areaMin.x falls in x cell 5 + 4 =
  // 9. With 90 heading cells, heading 0 gives turn 0.5 and cell 45; the clamp keeps a heading of
  // exactly pi in cell 89.
  std::uint64_t keyOf(const Pose& p, int direction) const {
    auto x = std::uint64_t(std::clamp(int(std::floor((p.x - p_.areaMin.x) / pass_.cellSize)) + 4, 0, nx_ - 1));
    auto z = std::uint64_t(std::clamp(int(std::floor((p.z - p_.areaMin.z) / pass_.cellSize)) + 4, 0, nz_ - 1));
    double turn = (wrapAngle(p.heading) + kPi) / (2.0 * kPi);
    auto h = std::uint64_t(std::clamp(int(std::floor(turn * pass_.headingCells)), 0, pass_.headingCells - 1));
    return ((x * std::uint64_t(nz_) + z) * std::uint64_t(pass_.headingCells) + h) * 2 + (direction > 0 ? 1 : 0);
  }

  void push(int id, double h) { open_.push({nodes_[id].g + pass_.weight * h, id}); }

  // Records a drive that ends in the bay, unless it fails to beat bestCost_. Each accepted goal
  // therefore lowers the bound that later finishes and children must beat.
  void addFinish(int from, std::vector<Move> moves, double g) {
    if (g >= bestCost_) return;
    Node n;
    n.pose = endOf({nodes_[from].pose, moves});
    n.g = g;
    n.parent = from;
    n.finish = int(finishes_.size());
    finishes_.push_back(std::move(moves));
    nodes_.push_back(n);
    bestCost_ = g;
    bestFinish_ = int(nodes_.size()) - 1;
    push(bestFinish_, 0.0);
  }

  // Tries the Reeds-Shepp words from a node straight into the bay, cheapest first.
  void tryFinish(int id, long expansion) {
    const Node& n = nodes_[id];
    if (expansion % o_.finishEvery != 0 || length(car_.centreOf(n.pose) - p_.winCentre) > o_.finishRange) return;
    std::vector<std::pair<double, std::vector<Move>>> candidates;
    for (const Pose& goal : finishPoses_)
      for (auto& word : reedsSheppWords(n.pose, goal, car_.turnRadius)) {
        double g = n.g + cost_.of(n.direction, n.move.curvature, word);
        if (g < bestCost_) candidates.emplace_back(g, std::move(word));
      }
    std::sort(candidates.begin(), candidates.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (int t = 0; t < int(candidates.size()) && t < kFinishTries; ++t)
      if (space_.clear(n.pose, candidates[t].second, o_.sampleSpacing)) {
        addFinish(id, std::move(candidates[t].second), candidates[t].first);
        return;
      }
  }

  void expand(int id) {
    // A copy, because addFinish and the push_back below can move the elements of nodes_.
    const Node parent = nodes_[id];
    const double c0 = std::cos(parent.pose.heading), s0 = std::sin(parent.pose.heading);
    const Vec2 ahead{s0, c0}, left{c0, -s0};
    for (const Primitive& prim : primitives_) {
      Pose p;
      double cosH = c0, sinH = s0;
      bool stop = false;
      for (const Primitive::Sample& smp : prim.samples) {
        Vec2 at = parent.pose.position() + ahead * smp.ahead + left * smp.left;
        cosH = c0 * smp.cosTurn - s0 * smp.sinTurn;
        sinH = s0 * smp.cosTurn + c0 * smp.sinTurn;
        p = {at.x, at.z, parent.pose.heading + smp.turn};
        if (!space_.free(p, cosH, sinH)) {
          stop = true;
        } else if (parkedAt(p, cosH, sinH)) {
          // The drive ends at this sample, so only that part of the move counts: a forward step of
          // 0.3 in 3 samples, parked at the second, becomes a move of 0.2. The signed length keeps
          // reverse negative.
          Move part{prim.move.curvature, smp.length};
          addFinish(id, {part}, parent.g + cost_.of(parent.direction, parent.move.curvature, part));
          stop = true;
        }
        if (stop) break;
      }
      if (stop) continue;
      p.heading = wrapAngle(p.heading);
      double g = parent.g + cost_.of(parent.direction, parent.move.curvature, prim.move);
      double h = heuristic(p, Vec2{p.x + sinH * car_.centreAhead(), p.z + cosH * car_.centreAhead()});
      if (std::isinf(h) || g + h >= bestCost_) continue;  // the unweighted guide still bounds
      auto key = keyOf(p, prim.direction);
      const int* old = states_.find(key);
      // A closed cell is not reopened, even for a cheaper arrival; an open one gives way only to a
      // strictly cheaper one.
      if (old && (nodes_[*old].closed || nodes_[*old].g <= g)) continue;
      nodes_.push_back({p, g, id, prim.move, prim.direction, -1, false});
      int child = int(nodes_.size()) - 1;
      states_.set(key, child);
      push(child, h);
    }
  }

  SearchResult& finished(int goal, SearchResult& result) {
    result.found = true;
    result.cost = nodes_[goal].g;
    std::vector<Move> moves = finishes_[nodes_[goal].finish];
    std::reverse(moves.begin(), moves.end());
    // Gathered back to front: a finish word f1, f2 after moves a, b is built as f2, f1, b, a and
    // then reversed. Node 0 is the start and has no move, so the walk stops before it.
    for (int id = nodes_[goal].parent; id > 0; id = nodes_[id].parent) moves.push_back(nodes_[id].move);
    std::reverse(moves.begin(), moves.end());
    result.moves = std::move(moves);
    return result;
  }

  const ParkProblem& p_;
  const CarSpec& car_;
  const PlannerOptions& o_;
  const SearchPass& pass_;
  const DriveSpace& space_;
  const DriveCost& cost_;
  double bestCost_;
  int bestFinish_ = -1;
  int nx_, nz_;
  std::vector<Primitive> primitives_;
  std::vector<Pose> finishPoses_;
  std::vector<Node> nodes_;
  std::vector<std::vector<Move>> finishes_;
  StateTable<int> states_;
  mutable StateTable<float> squaredGuide_;  // by state cell, whichever way the car goes
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open_;
};

}  // namespace

PlanResult planPath(const ParkProblem& problem, const CarSpec& car, const DriverModel& driver,
                    const PlannerOptions& options) {
  PlanResult result;
  const double gridCell = options.passes.empty() ? 0.25 : options.passes.front().cellSize;
  DriveSpace space(problem, car, options.margin, gridCell);
  DriveCost cost{car, driver, options.steerChangeCost};
  if (!space.free(problem.start)) {
    result.status = PlanStatus::startBlocked;
    return result;
  }
  if (std::isinf(space.grid().distance(car.centreOf(problem.start)))) {
    result.status = PlanStatus::unreachable;
    return result;
  }
  result.path.start = problem.start;
  // Already parked: found with no moves, zero cost and pass left at -1.
  if (parked(problem, car, problem.start)) {
    result.status = PlanStatus::found;
    return result;
  }
  result.status = PlanStatus::notFound;
  std::vector<Move> best;
  for (std::size_t i = 0; i < options.passes.size(); ++i) {
    const SearchPass& pass = options.passes[i];
    bool known = result.status == PlanStatus::found;
    // With the default passes, a drive found by the first skips the second and goes to the third;
    // if the first two fail, the third is skipped as well.
    if (known != pass.improve) continue;
    Search search(problem, car, options, pass, space, cost, known ? result.cost : kInf);
    SearchResult r = search.run();
    result.expansions += r.expansions;
    if (r.found) {
      result.status = PlanStatus::found;
      // An improving pass reports only drives below the bound it was given, so its result can
      // replace the earlier one without a comparison.
      best = std::move(r.moves);
      result.cost = r.cost;
      result.pass = int(i);
      result.cutShort = r.cutShort && !pass.improve;
    }
  }
  // result.cost stays that of the searched moves, before tidying.
  if (result.status == PlanStatus::found)
    result.path.moves = merged(shortcut(problem.start, best, space, cost, options.sampleSpacing));
  return result;
}

}  // namespace bay::levels
