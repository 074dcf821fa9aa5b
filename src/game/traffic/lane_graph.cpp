/*
 * Keeps lanes in a vector with a map from id to position, and measures them on the ground plane.
 * build() copies the usable lanes through add(), which fills each lane's table of running
 * distances, and then drops links to absent ids; the queries rely on that table. lane() returns a
 * pointer into the vector, so a later add(), build() or clear() can leave it dangling.
 */
#include "traffic/lane_graph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "traffic/lane.h"

namespace bay {

namespace {
// Height is ignored, so a ramp counts by its length on the ground.
float groundLength(Vec3 a, Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }
}  // namespace

// x comes first so that +Z gives 0 and +X gives 90.
float LaneGraph::headingOf(Vec3 d) { return glm::degrees(std::atan2(d.x, d.z)); }

void LaneGraph::clear() {
  lanes_.clear();
  byId_.clear();
}

void LaneGraph::add(LaneInfo lane) {
  // Points at z = 0, 10 and 25 give 0, 10 and 25; the last entry is the lane's length.
  lane.along.assign(lane.points.size(), 0.0f);
  for (std::size_t i = 1; i < lane.points.size(); ++i)
    lane.along[i] = lane.along[i - 1] + groundLength(lane.points[i - 1], lane.points[i]);
  // Taken before the push, the size is the index the new lane will get.
  byId_[lane.id] = lanes_.size();
  lanes_.push_back(std::move(lane));
}

void LaneGraph::build(const std::vector<const Lane*>& lanes, std::vector<std::string>* errors) {
  clear();
  auto problem = [&](const std::string& text) {
    if (errors) errors->push_back(text);
  };
  for (const Lane* l : lanes) {
    const std::string name = "lane " + std::to_string(l->id);
    if (l->points.size() < 2) {
      problem(name + ": needs at least two points");
      continue;
    }
    if (byId_.count(l->id)) {
      problem(name + ": the id is used twice");
      continue;
    }
    add({l->id, l->points, {}, l->speed, l->next, l->signal, l->group, l->yield, l->junction});
  }
  // Links are checked in a second pass because a lane may name one that comes later in the list.
  for (LaneInfo& l : lanes_) {
    std::vector<int> kept;
    for (int n : l.next) {
      if (byId_.count(n))
        kept.push_back(n);
      else
        problem("lane " + std::to_string(l.id) + ": next names lane " + std::to_string(n) + ", which is not there");
    }
    l.next = std::move(kept);
  }
}

const LaneInfo* LaneGraph::lane(int id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : &lanes_[it->second];
}

Vec3 LaneGraph::pointAt(const LaneInfo& l, float s) const {
  if (l.points.empty()) return Vec3(0.0f);
  s = std::clamp(s, 0.0f, l.length());
  auto it = std::upper_bound(l.along.begin(), l.along.end(), s);
  // i is the first point beyond s. With distances 0, 10, 25 and s = 12, i is 2 and t is 2/15. At
  // the full length no point lies beyond, so the last one is used.
  std::size_t i = it == l.along.end() ? l.along.size() - 1 : std::size_t(it - l.along.begin());
  if (i == 0) return l.points.front();
  const float span = l.along[i] - l.along[i - 1];
  // Repeated points give a zero span, which must not be divided by.
  const float t = span > 0.0f ? (s - l.along[i - 1]) / span : 0.0f;
  return glm::mix(l.points[i - 1], l.points[i], t);
}

Vec3 LaneGraph::directionAt(const LaneInfo& l, float s) const {
  if (l.points.size() < 2) return Vec3(0, 0, 1);
  s = std::clamp(s, 0.0f, l.length());
  auto it = std::upper_bound(l.along.begin(), l.along.end(), s);
  // Kept between 1 and the last index so that a segment ends at i; the lane's end takes the
  // direction of its final segment.
  std::size_t i = std::clamp<std::size_t>(std::size_t(it - l.along.begin()), 1, l.points.size() - 1);
  Vec3 d = l.points[i] - l.points[i - 1];
  d.y = 0.0f;
  const float n = glm::length(d);
  return n > 0.0f ? d / n : Vec3(0, 0, 1);
}

std::optional<LanePlace> LaneGraph::nearest(Vec3 p, float headingDeg, float maxAngleDeg, float maxDistance) const {
  std::optional<LanePlace> best;
  // Comparing cosines avoids angle wrap-around: 350 and 10 degrees count as 20 apart.
  const float cosLimit = std::cos(glm::radians(maxAngleDeg));
  const Vec3 want(std::sin(glm::radians(headingDeg)), 0.0f, std::cos(glm::radians(headingDeg)));
  for (const LaneInfo& l : lanes_) {
    for (std::size_t i = 1; i < l.points.size(); ++i) {
      Vec3 a = l.points[i - 1], b = l.points[i];
      Vec3 ab(b.x - a.x, 0.0f, b.z - a.z);
      const float len = glm::length(ab);
      if (len <= 0.0f) continue;
      const Vec3 dir = ab / len;
      if (glm::dot(dir, want) < cosLimit) continue;
      const Vec3 ap(p.x - a.x, 0.0f, p.z - a.z);
      const float t = std::clamp(glm::dot(ap, dir), 0.0f, len);
      const Vec3 q = ap - dir * t;
      const float dist = glm::length(q);
      // On a tie the segment found first stays.
      if (dist > maxDistance || (best && dist >= best->distance)) continue;
      // Left of the driving direction is +: at heading 0 (+Z) the left is +X.
      const float side = dir.z * q.x - dir.x * q.z;
      best = LanePlace{l.id, l.along[i - 1] + t, side, dist};
    }
  }
  return best;
}

// Dijkstra's search, where a lane's cost is the distance driven to reach its start. The length of
// `to` is not counted; it would be the same for every chain, so the choice is unaffected.
std::vector<int> LaneGraph::route(int from, int to) const {
  if (!lane(from) || !lane(to)) return {};
  std::unordered_map<int, float> cost;
  std::unordered_map<int, int> previous;
  using Entry = std::pair<float, int>;
  // std::greater puts the cheapest entry on top.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  cost[from] = 0.0f;
  open.push({0.0f, from});
  while (!open.empty()) {
    auto [c, id] = open.top();
    open.pop();
    if (id == to) break;
    // A lane is pushed again when a cheaper way is found; its older, dearer entries are skipped
    // here.
    if (c > cost[id]) continue;
    // Needs every link to name a known lane, which build() ensures; lanes given straight to add()
    // must keep to this themselves.
    const LaneInfo* l = lane(id);
    for (int n : l->next) {
      const float nc = c + l->length();
      auto it = cost.find(n);
      if (it == cost.end() || nc < it->second) {
        cost[n] = nc;
        previous[n] = id;
        open.push({nc, n});
      }
    }
  }
  if (!cost.count(to)) return {};
  // Walks back from the goal and then reverses; with `from` equal to `to` the chain is that one
  // lane.
  std::vector<int> chain{to};
  while (chain.back() != from) chain.push_back(previous.at(chain.back()));
  std::reverse(chain.begin(), chain.end());
  return chain;
}

}  // namespace bay
