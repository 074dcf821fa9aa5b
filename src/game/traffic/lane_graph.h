// The road network as the traffic and the autopilot read it: lanes by id with their lengths,
// points along them, the nearest lane to a pose, and the shortest route between two lanes.
// Built from the Lane components of a map; it keeps copies, so it outlives nothing it reads.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math.h"

namespace bay {

class Lane;

struct LaneInfo {
  int id = -1;
  std::vector<Vec3> points;
  std::vector<float> along;  // distance from the start to each point
  float speed = 13.9f;
  std::vector<int> next;
  int signal = -1;
  int group = 0;
  bool yield = false;
  int junction = -1;
  float length() const { return along.empty() ? 0.0f : along.back(); }
};

// A place on a lane: the lane, how far along it, how far to its side (+ left of the driving
// direction) and the distance from the query point.
struct LanePlace {
  int lane = -1;
  float s = 0.0f;
  float offset = 0.0f;
  float distance = 0.0f;
};

class LaneGraph {
public:
  // Problems (a duplicate id, a lane with fewer than two points, a `next` naming no lane) are
  // listed in `errors`, each naming the lane; such lanes or links are left out.
  void build(const std::vector<const Lane*>& lanes, std::vector<std::string>* errors = nullptr);
  void add(LaneInfo lane);  // for tests and tools; `along` is filled in
  void clear();

  bool empty() const { return lanes_.empty(); }
  const std::vector<LaneInfo>& lanes() const { return lanes_; }
  const LaneInfo* lane(int id) const;

  // The point and the unit driving direction at distance s along a lane (clamped to it).
  Vec3 pointAt(const LaneInfo& lane, float s) const;
  Vec3 directionAt(const LaneInfo& lane, float s) const;

  // The lane nearest to `position` whose direction is within `maxAngleDeg` of `heading`
  // (degrees about the vertical, 0 faces +Z, 90 faces +X); none farther than `maxDistance`.
  std::optional<LanePlace> nearest(Vec3 position, float headingDeg, float maxAngleDeg = 45.0f,
                                   float maxDistance = 6.0f) const;

  // The shortest chain of lanes from `from` to `to` by driven length (both included), or empty.
  std::vector<int> route(int from, int to) const;

  // The heading in degrees of a direction in the ground plane (0 faces +Z, 90 faces +X).
  static float headingOf(Vec3 direction);

private:
  std::vector<LaneInfo> lanes_;
  std::unordered_map<int, std::size_t> byId_;
};

}  // namespace bay
