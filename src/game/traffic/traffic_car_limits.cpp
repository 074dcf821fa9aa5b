// What a traffic car's acceleration is held to each step: one limit per thing on the road, and
// what each needs to judge it (the permission at a stop line, the path ahead, the player's car).
// TrafficCar::decide takes the least of them.
#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/physics.h"
#include "platform/rigidbody.h"
#include "platform/transform.h"
#include "traffic/traffic_car.h"
#include "traffic/traffic_network.h"
#include "traffic/traffic_signal.h"

namespace bay {

namespace {
constexpr float kYieldGap = 4.5f;  // s a car giving way wants before a rival arrives
constexpr float kPlayerHalfLength = 2.1f, kPlayerHalfWidth = 0.9f;
constexpr float kPlayerClearance = 3.0f;  // m between the player's coming path and a connector
Vec2 flat(Vec3 p) { return {p.x, p.z}; }
}  // namespace

DriveLimit TrafficCar::limitForCars(float v0, float lookahead) const {
  DriveLimit limit;
  for (std::size_t k = 0; k < plan_.size() && offsets_[k] < lookahead; ++k) {
    limit.tighten(limitForCarsAhead(k, v0));
    limit.tighten(limitForCarsAlongside(k, v0));
    if (k > 0) limit.tighten(limitForMergingCars(k, v0));
  }
  return limit;
}

DriveLimit TrafficCar::limitForCarsAhead(std::size_t k, float v0) const {
  DriveLimit limit;
  for (const TrafficCar* c : network_->carsOn(plan_[k])) {
    if (c == this || (k == 0 && !isAhead(*c))) continue;
    limit.tighten(limitBehind(offsets_[k] + c->s_, c->length * 0.5f, c->v_, v0));
  }
  return limit;
}

DriveLimit TrafficCar::limitForCarsAlongside(std::size_t k, float v0) const {
  // Connectors from one stop line run side by side for a while: cars there count as ahead.
  DriveLimit limit;
  for (const auto& [sibling, overlap] : network_->topology(plan_[k]).siblings)
    for (const TrafficCar* c : network_->carsOn(sibling)) {
      if (c->s_ - c->length * 0.5f > overlap) continue;
      if (k == 0 && !isAhead(*c)) continue;
      limit.tighten(limitBehind(offsets_[k] + c->s_, c->length * 0.5f, c->v_, v0));
    }
  return limit;
}

DriveLimit TrafficCar::limitForMergingCars(std::size_t k, float v0) const {
  // Lanes merging into this one: whoever is nearer the merge goes first.
  const TrafficNetwork& net = *network_;
  const int lane = plan_[k];
  DriveLimit limit;
  for (int p : net.topology(lane).previous) {
    if (p == plan_[k - 1]) continue;
    const float pl = net.laneAt(p).length();
    for (const TrafficCar* c : net.carsOn(p)) {
      if (c->nextLaneIndex() != lane) continue;
      const float d = offsets_[k] - (pl - c->s_);
      if (d > 0.0f || (d == 0.0f && c->serial_ < serial_)) limit.tighten(limitBehind(d, c->length * 0.5f, c->v_, v0));
    }
  }
  return limit;
}

DriveLimit TrafficCar::limitForStopLine(float v0) {
  // The stop line: a car goes on only when it has been let into what lies beyond.
  if (!needsPermission()) return {};
  const float toLine = offsets_[1] - length * 0.5f;
  if (granted_ == plan_[1]) reconsiderPermission(toLine);
  if (granted_ != plan_[1]) askPermission(toLine);
  if (granted_ != plan_[1]) return limitAtLine(toLine, v0);
  return {};
}

DriveLimit TrafficCar::limitForDeadEnd(float v0, float lookahead) const {
  // The end of a lane that leads nowhere.
  const LaneInfo& last = network_->laneAt(plan_.back());
  if (!last.next.empty()) return {};
  const float toEnd = offsets_.back() + last.length() - length * 0.5f;
  if (toEnd < lookahead) return limitAtLine(toEnd, v0);
  return {};
}

DriveLimit TrafficCar::limitForPlayer(float v0, float lookahead) const {
  float playerSpeed = 0.0f;
  const float toPlayer = playerDistance(lookahead, playerSpeed);
  if (toPlayer > -1e8f) return limitBehind(toPlayer, 0.0f, playerSpeed, v0);
  return {};
}

DriveLimit TrafficCar::limitForObstacle(float v0, float lookahead) {
  castAhead(lookahead);
  if (obstacleGap_ < 1e8f) return limitBehind(obstacleGap_ + length * 0.5f, 0.0f, 0.0f, v0);
  return {};
}

bool TrafficCar::heldAfterRam(float dt) {
  if (pausedFor_ > 0.0f) {
    pausedFor_ -= dt;
    return true;
  }
  return false;
}

DriveLimit TrafficCar::limitForHorn(float dt) {
  if (hornBrake_ > 0.0f) {
    hornBrake_ -= dt;
    return {-3.5f};
  }
  return {};
}

DriveLimit TrafficCar::limitBehind(float centreDist, float otherHalf, float otherSpeed, float v0) const {
  const float gap = centreDist - length * 0.5f - otherHalf;
  return {model.following(v_, v0, gap, otherSpeed, model.standstill), gap};
}

DriveLimit TrafficCar::limitAtLine(float toLine, float v0) const {
  return {model.following(v_, v0, toLine + 0.3f, 0.0f, 0.3f), DriveLimit::kNone, std::max(0.0f, toLine)};
}

bool TrafficCar::isAhead(const TrafficCar& other) const {
  return other.s_ > s_ || (other.s_ == s_ && other.serial_ < serial_);
}

void TrafficCar::reconsiderPermission(float toLine) {
  const SignalColour colour = network_->colourFor(network_->laneAt(plan_[0]));
  if (colour == SignalColour::amber && !ambering_) {
    // Stop if it can, else go on: it clears the line before the red.
    if (toLine > DriverModel::stoppingDistance(v_, amberBrake()))
      granted_ = -1;
    else
      ambering_ = true;
  } else if (colour == SignalColour::red && toLine > DriverModel::stoppingDistance(v_, model.hardBrake) + 0.3f) {
    granted_ = -1;
  }
}

void TrafficCar::askPermission(float toLine) {
  const LaneInfo& cur = network_->laneAt(plan_[0]);
  const float decision = cur.yield ? 16.0f : DriverModel::stoppingDistance(v_, model.comfortBrake) + 12.0f;
  if (toLine < decision && mayEnter()) {
    granted_ = plan_[1];
    ambering_ = network_->colourFor(cur) == SignalColour::amber;
  }
}

bool TrafficCar::needsPermission() const {
  if (plan_.size() < 2) return false;
  const LaneInfo& cur = network_->laneAt(plan_[0]);
  const LaneInfo& next = network_->laneAt(plan_[1]);
  return cur.signal >= 0 || cur.yield || (next.junction >= 0 && cur.junction != next.junction);
}

bool TrafficCar::mayEnter() const {
  const TrafficNetwork& net = *network_;
  const LaneInfo& cur = net.laneAt(plan_[0]);
  const int next = plan_[1];
  const float toLine = offsets_[1] - length * 0.5f;
  const SignalColour colour = net.colourFor(cur);
  if (colour == SignalColour::red) return false;
  if (colour == SignalColour::amber && toLine > DriverModel::stoppingDistance(v_, amberBrake()))
    return false;  // it can stop: it does
  const LaneTopology& top = net.topology(next);
  for (int d : top.conflicts)
    if (net.connectorHeld(d, this)) return false;
  // A car standing in the box: wait at the line rather than block the junction.
  for (const TrafficCar* c : net.carsOn(next))
    if (c != this && c->v_ < 1.0f && c->s_ > c->length) return false;
  if (plan_.size() > 2)
    for (const TrafficCar* c : net.carsOn(plan_[2]))
      if (c->s_ - c->length * 0.5f < length + 2.0f && c->v_ < 2.0f) return false;
  if (playerComingThrough(next)) return false;
  if (cur.yield) {
    // Rivals: the connectors crossing ours and the lanes merging into it, with whoever is coming.
    auto coming = [&](int rival) {
      for (int p : net.topology(rival).previous)
        for (const TrafficCar* c : net.carsOn(p)) {
          if (c == this || c->nextLaneIndex() != rival) continue;
          const float dist = net.laneAt(p).length() - c->s_;
          if (c->v_ > 1.0f && dist < 6.0f + c->v_ * kYieldGap) return true;
        }
      return false;
    };
    for (int d : top.conflicts)
      if (coming(d)) return false;
    for (int p : top.previous)
      if (p != plan_[0]) {
        for (const TrafficCar* c : net.carsOn(p))
          if (c->nextLaneIndex() == next && c->v_ > 1.0f && net.laneAt(p).length() - c->s_ < 6.0f + c->v_ * kYieldGap)
            return false;
      }
  }
  return true;
}

bool TrafficCar::playerComingThrough(int connector) const {
  // The player's car holds no connector, so it is judged as a car about to take one would be:
  // on a lane into a crossing or merging connector within 6 m + 4.5 s of its line, on such a
  // connector, or (off the lanes) heading that close to this one.
  const TrafficNetwork& net = *network_;
  const Object* player = net.player();
  if (!player) return false;
  const Rigidbody* rb = player->getComponent<Rigidbody>();
  const Vec2 c = flat(player->transform().position());
  const Vec2 vel = rb ? flat(rb->velocity()) : Vec2(0.0f);
  const float speed = glm::length(vel);
  if (speed < 1.0f) return false;  // standing still: it is waiting for us
  // Following us in our own lane: it waits behind us.
  const Vec2 fwd(std::sin(glm::radians(heading_)), std::cos(glm::radians(heading_)));
  const Vec2 rel = c - flat(pose_);
  if (glm::dot(rel, fwd) < 0.0f && std::abs(fwd.x * rel.y - fwd.y * rel.x) < 2.5f && glm::dot(vel, fwd) > 0.7f * speed)
    return false;
  const float reach = 6.0f + speed * kYieldGap;
  const std::vector<int>& rivals = net.topology(connector).conflicts;
  auto rival = [&](int id) {
    const int i = net.indexOf(id);
    return i == connector || std::find(rivals.begin(), rivals.end(), i) != rivals.end();
  };
  const Vec2 dir = vel / speed;
  if (auto at = net.graph().nearest(player->transform().position(), LaneGraph::headingOf(Vec3(dir.x, 0.0f, dir.y)))) {
    const LaneInfo& l = *net.graph().lane(at->lane);
    if (l.junction >= 0 && rival(l.id)) return true;
    if (l.length() - at->s < reach)
      for (int n : l.next)
        if (rival(n)) return true;
  }
  const LaneInfo& l = net.laneAt(connector);
  for (float d = 0.0f; d <= reach; d += 1.0f) {
    const Vec2 q = c + dir * d;
    for (std::size_t i = 1; i < l.points.size(); ++i) {
      const Vec2 a = flat(l.points[i - 1]), b = flat(l.points[i]);
      const Vec2 ab = b - a;
      const float len2 = glm::dot(ab, ab);
      const float u = len2 > 0.0f ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
      if (glm::length(q - (a + ab * u)) < kPlayerClearance) return true;
    }
  }
  return false;
}

float TrafficCar::amberBrake() const {
  // Firm enough that a car which cannot stop reaches the line within the amber.
  const LaneInfo& cur = network_->laneAt(plan_[0]);
  const TrafficSignal* sig = network_->signal(cur.signal);
  const float amber = sig ? std::max(0.5f, sig->amber) : 3.0f;
  return std::clamp(v_ / (2.0f * 0.85f * amber), 3.0f, model.hardBrake);
}

float TrafficCar::desiredSpeed() const {
  const TrafficNetwork& net = *network_;
  auto limit = [&](int i) { return std::min(net.laneAt(i).speed * speedFactor, net.topology(i).cornerSpeed); };
  float v0 = limit(plan_[0]);
  for (std::size_t k = 1; k < plan_.size() && offsets_[k] < 90.0f; ++k) {
    const float vk = limit(plan_[k]);
    v0 = std::min(v0, std::sqrt(vk * vk + 2.0f * model.comfortBrake * 0.6f * std::max(0.0f, offsets_[k])));
  }
  const LaneInfo& cur = net.laneAt(plan_[0]);
  if (cur.yield && plan_.size() > 1 && granted_ != plan_[1]) {
    const float toLine = std::max(0.0f, offsets_[1] - length * 0.5f);
    v0 = std::min(v0, std::sqrt(16.0f + 2.0f * 1.5f * toLine));
  }
  return std::max(v0, 0.5f);
}

void TrafficCar::buildPath(float lookahead) {
  path_.clear();
  path_.push_back({flat(pose_), 0.0f});
  for (std::size_t k = 0; k < plan_.size() && offsets_[k] < lookahead; ++k) {
    const LaneInfo& l = network_->laneAt(plan_[k]);
    for (std::size_t i = 0; i < l.points.size(); ++i) {
      const float d = offsets_[k] + l.along[i];
      if (d <= 0.05f) continue;
      path_.push_back({flat(l.points[i]), d});
      if (d > lookahead) return;
    }
  }
}

float TrafficCar::corridorDistance(Vec2 p, float lookahead) const {
  const float halfWidth = width * 0.5f + 0.35f;
  const float half = length * 0.5f;
  // Beside or inside the body itself.
  const Vec2 fwd(std::sin(glm::radians(heading_)), std::cos(glm::radians(heading_)));
  const Vec2 rel = p - flat(pose_);
  const float ahead = glm::dot(rel, fwd);
  const float side = std::abs(fwd.x * rel.y - fwd.y * rel.x);
  if (side < halfWidth && ahead > -half + 0.6f && ahead <= half) return ahead;
  float best = -1e9f;
  for (std::size_t i = 1; i < path_.size(); ++i) {
    const Vec2 a = path_[i - 1].p, b = path_[i].p;
    const Vec2 ab = b - a;
    const float len = glm::length(ab);
    if (len <= 0.0f) continue;
    const Vec2 dir = ab / len;
    const float t = glm::dot(p - a, dir);
    if (t < 0.0f || t > len) continue;
    const float lateral = std::abs(dir.x * (p.y - a.y) - dir.y * (p.x - a.x));
    if (lateral > halfWidth) continue;
    const float d = path_[i - 1].d + t;
    if (d <= lookahead && (best < -1e8f || d < best)) best = d;
  }
  return best;
}

float TrafficCar::playerDistance(float lookahead, float& playerSpeed) const {
  playerSpeed = 0.0f;
  const Object* player = network_->player();
  if (!player) return -1e9f;
  const Transform& t = player->transform();
  const Vec2 c = flat(t.position());
  if (glm::length(c - flat(pose_)) > lookahead + 6.0f) return -1e9f;
  Vec2 f = flat(t.forward());
  f = glm::length(f) > 1e-4f ? glm::normalize(f) : Vec2(0, 1);
  const Vec2 left(f.y, -f.x);
  float best = -1e9f;
  for (int i = -2; i <= 2; ++i)
    for (int j = -1; j <= 1; ++j) {
      const Vec2 p = c + f * (kPlayerHalfLength * float(i) * 0.5f) + left * (kPlayerHalfWidth * float(j));
      const float d = corridorDistance(p, lookahead);
      if (d > -1e8f && (best < -1e8f || d < best)) best = d;
    }
  if (best > -1e8f)
    if (const Rigidbody* rb = player->getComponent<Rigidbody>()) {
      const Vec2 fwd(std::sin(glm::radians(heading_)), std::cos(glm::radians(heading_)));
      playerSpeed = std::max(0.0f, glm::dot(flat(rb->velocity()), fwd));
    }
  return best;
}

void TrafficCar::castAhead(float lookahead) {
  if (--rayCountdown_ > 0) return;
  rayCountdown_ = 6;
  obstacleGap_ = 1e9f;
  const Vec3 fwd(std::sin(glm::radians(heading_)), 0.0f, std::cos(glm::radians(heading_)));
  const Vec3 from = pose_ + fwd * (length * 0.5f + 0.05f) + Vec3(0, 0.6f, 0);
  RaycastHit hit;
  QueryFilter filter;
  filter.ignore = &object();
  filter.layers = layerBit(PhysicsLayer::Default);
  const float reach = std::min(lookahead, 30.0f);
  // Only bodies count (scenery beside a bend is not in the way), and only those on the path.
  if (physics().raycast(from, fwd, reach, &hit, filter) && hit.rigidbody &&
      corridorDistance(flat(hit.point), lookahead) > -1e8f)
    obstacleGap_ = hit.distance;
}

}  // namespace bay
