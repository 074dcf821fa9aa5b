/*
 * Plans a route of lanes, turns what lies along it into one acceleration and a cap on movement,
 * and slides the body down that route. place has to come first, since a step reads the plan and
 * network it sets. In a step, decide refreshes the plan and the distances to its lanes, which its
 * helpers rely on, then leaves nextV_ and maxMove_ for advance. Speeds and positions stand still
 * while the cars decide, but a grant counts at once for cars that decide later. Between steps the
 * drawn pose is blended from the latest two.
 */
#include "traffic/traffic_car.h"

#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "platform/colliders.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "traffic/traffic_car_look.h"
#include "traffic/traffic_network.h"
#include "traffic/traffic_signal.h"

namespace bay {

namespace {
constexpr float kHalfAxle = 1.35f;    // m from the centre to each axle: the body turns with the path
constexpr float kPlanAhead = 150.0f;  // m of route chosen ahead
constexpr float kYieldGap = 4.5f;     // s a car giving way wants before a rival arrives
constexpr float kPlayerHalfLength = 2.1f, kPlayerHalfWidth = 0.9f;
constexpr float kPlayerClearance = 3.0f;  // m between the player's coming path and a connector
Vec2 flat(Vec3 p) { return {p.x, p.z}; }
}  // namespace

// The plan holds indices into the graph, not lane ids, so the current entry is turned back into
// its id here.
int TrafficCar::laneId() const { return network_ && placed() ? network_->laneAt(plan_.front()).id : -1; }

void TrafficCar::onStart() {
  if (!renderer_) renderer_ = object().getComponent<MeshRenderer>();
  if (!body_) body_ = object().getComponent<Rigidbody>();
  if (placed()) return;
  // A car put in the scene by hand joins the lane it stands on.
  auto* net = scene().findComponent<TrafficNetwork>();
  if (!net) return;
  const Vec3 p = transform().position();
  const float heading = transform().eulerAngles().y;
  // The seed depends on the length of the object's name alone, so a scene gives the same draws
  // each run: a six-letter name gives 6 * 7919 + 1 = 47515. An index of -1 is turned down by
  // place.
  if (auto place = net->graph().nearest(p, heading, 60.0f, 8.0f))
    this->place(*net, net->indexOf(place->lane), place->s, 0.0f, std::uint64_t(object().name().size()) * 7919u + 1u);
}

// A car placed while inactive knows its network but has not joined it; this is where it joins.
// Joining twice does no harm, as addCar ignores a car it already holds.
void TrafficCar::onEnabled() {
  if (network_ && placed()) network_->addCar(*this);
}

// The plan and position are kept, so a car enabled again goes on from where it was.
void TrafficCar::onDisabled() {
  if (network_) network_->removeCar(*this);
}

void TrafficCar::onCollisionEnter(const Contact& contact) {
  if (contact.other && contact.other->compareTag("Player")) rammed();
}

// Zeroing v_ stops the car at once instead of by braking. The negative a_ makes braking() true,
// and decide then holds full braking until pausedFor_ runs out, which keeps nextV_ at 0.
void TrafficCar::rammed() {
  v_ = 0.0f;
  a_ = -model.hardBrake;
  pausedFor_ = rammedPause;
}

// Acts on a car that is both slowing and moving; one at rest or cruising ignores the horn. For the
// next 0.8 s decide brakes by at least 3.5 m/s^2.
void TrafficCar::honked() {
  if (a_ < -0.3f && v_ > 0.5f) hornBrake_ = 0.8f;
}

// Resets all the driving state, so a car can be placed again elsewhere. The plan and s_ must be
// set before extendPlan and updatePose, which read them, and a bad index returns before anything
// has changed.
void TrafficCar::place(TrafficNetwork& network, int laneIndex, float s, float speed, std::uint64_t seed) {
  if (laneIndex < 0 || laneIndex >= int(network.graph().lanes().size())) {
    log().error("TrafficCar " + object().path() + ": no lane " + std::to_string(laneIndex) + " to drive on");
    return;
  }
  // A car belongs to one network at a time; without this the old one would go on stepping it.
  if (network_ && network_ != &network) network_->removeCar(*this);
  network_ = &network;
  if (!renderer_) renderer_ = object().getComponent<MeshRenderer>();
  if (!body_) body_ = object().getComponent<Rigidbody>();
  plan_.assign(1, laneIndex);
  previous_ = -1;
  granted_ = -1;
  ambering_ = false;
  s_ = std::clamp(s, 0.0f, network.laneAt(laneIndex).length());
  v_ = nextV_ = std::max(0.0f, speed);
  a_ = 0.0f;
  stoppedFor_ = pausedFor_ = hornBrake_ = 0.0f;
  obstacleGap_ = 1e9f;
  rng_.seed(seed);
  // Spreads the raycasts of different cars over six steps. A remainder of 0 or 1 casts on the
  // first step, 5 on the fifth.
  rayCountdown_ = int(seed % 6u);
  extendPlan();
  if (isActiveAndEnabled()) network.addCar(*this);
  updatePose();
  // Both ends of the drawn blend start at the new pose; otherwise the next frames would show the
  // car sliding over from its old place.
  shownFrom_ = pose_;
  shownFromHeading_ = heading_;
  if (body_) body_->teleport(transform().position(), transform().rotation());
}

// decide holds the front bumper at the end of the lane, so the centre stops half a length short;
// the extra metre is tolerance. On a 100 m lane a 4.4 m car counts from 100 - 2.2 - 1 = 96.8 m.
bool TrafficCar::atDeadEnd() const {
  if (!network_ || plan_.size() != 1) return false;
  const LaneInfo& l = network_->laneAt(plan_.front());
  return l.next.empty() && s_ >= l.length() - length * 0.5f - 1.0f;
}

// Appends lanes until the route reaches kPlanAhead metres past the car's centre or runs into a
// dead end. Lanes already chosen are never redrawn, so other cars can rely on nextLaneIndex.
void TrafficCar::extendPlan() {
  float ahead = network_->laneAt(plan_.front()).length() - s_;
  for (std::size_t k = 1; k < plan_.size(); ++k) ahead += network_->laneAt(plan_[k]).length();
  while (ahead < kPlanAhead) {
    const LaneInfo& last = network_->laneAt(plan_.back());
    if (last.next.empty()) break;
    // Lanes that lead somewhere first: a car turns into a dead end only when it must.
    int options[16];
    int n = 0;
    for (int id : last.next) {
      const int i = network_->indexOf(id);
      if (i >= 0 && !network_->laneAt(i).next.empty() && n < 16) options[n++] = i;
    }
    if (n == 0)
      for (int id : last.next)
        if (n < 16) options[n++] = network_->indexOf(id);
    // n is at least 1 here, so the remainder is defined: last.next is not empty, and when the
    // first pass finds nothing the second takes its entries, up to 16.
    const int chosen = options[rng_() % std::uint64_t(n)];
    plan_.push_back(chosen);
    ahead += network_->laneAt(chosen).length();
  }
}

// A car asks at a signal, at a yield line and on coming into a junction from outside it. Passing
// between two connectors of the same junction needs no new grant unless the current lane has a
// signal or yield of its own.
bool TrafficCar::needsPermission() const {
  if (plan_.size() < 2) return false;
  const LaneInfo& cur = network_->laneAt(plan_[0]);
  const LaneInfo& next = network_->laneAt(plan_[1]);
  return cur.signal >= 0 || cur.yield || (next.junction >= 0 && cur.junction != next.junction);
}

// Needs a plan of at least two lanes and fresh offsets_. It changes nothing: decide records the
// grant. As connectorHeld also counts grants, the first of two conflicting cars to decide in a
// step shuts out the second.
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
  // Room beyond the junction: a slow car whose rear is within this car's length plus 2 m of the
  // exit lane's start blocks entry. For two 4.4 m cars the limit is 6.4 m, so one centred at 8 m,
  // with its rear at 5.8 m, keeps this car waiting.
  if (plan_.size() > 2)
    for (const TrafficCar* c : net.carsOn(plan_[2]))
      if (c->s_ - c->length * 0.5f < length + 2.0f && c->v_ < 2.0f) return false;
  if (playerComingThrough(next)) return false;
  if (cur.yield) {
    // Rivals: the connectors crossing ours and the lanes merging into it, with whoever is coming.
    auto coming = [&](int rival) {
      for (int p : net.topology(rival).previous)
        for (const TrafficCar* c : net.carsOn(p)) {
          // A car on a shared approach matters only if its own plan leads onto the rival
          // connector.
          if (c == this || c->nextLaneIndex() != rival) continue;
          const float dist = net.laneAt(p).length() - c->s_;
          // The distance grows with speed: a rival at 10 m/s counts within 6 + 10 * 4.5 = 51 m of
          // its line. Rivals at 1 m/s or less are left out, so a queue standing at its own line
          // does not hold this car back.
          if (c->v_ > 1.0f && dist < 6.0f + c->v_ * kYieldGap) return true;
        }
      return false;
    };
    for (int d : top.conflicts)
      if (coming(d)) return false;
    for (int p : top.previous)
      if (p != plan_[0]) {
        // The same test for cars that will enter this very connector from another lane;
        // top.conflicts does not list the connector itself.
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
  // The dot product tells whether the player is behind, the cross product how far to the side of
  // this car's axis. All three must hold: behind, within 2.5 m sideways, and moving mostly the
  // same way.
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
  // Looks up the lane by the player's direction of travel, not by the way the car faces, so a
  // sliding or reversing player is matched to the lane it moves along.
  if (auto at = net.graph().nearest(player->transform().position(), LaneGraph::headingOf(Vec3(dir.x, 0.0f, dir.y)))) {
    const LaneInfo& l = *net.graph().lane(at->lane);
    if (l.junction >= 0 && rival(l.id)) return true;
    if (l.length() - at->s < reach)
      for (int n : l.next)
        if (rival(n)) return true;
  }
  const LaneInfo& l = net.laneAt(connector);
  // Walks along the player's straight course in 1 m steps and measures each point against the
  // connector's segments. The step is shorter than the 3 m clearance, so a course across the
  // connector cannot slip between two points. A segment of no length is measured from its first
  // point.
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
  // With v^2 / 2b as the stopping distance, b = v / (1.7 * amber) makes it 0.85 * v * amber, so a
  // car too close to stop covers the rest in 85% of the amber at steady speed. At 20 m/s with 3 s,
  // b is 3.9 m/s^2 and the distance 51 m. The clamp keeps slow cars at 3 or more and fast ones
  // within hardBrake.
  return std::clamp(v_ / (2.0f * 0.85f * amber), 3.0f, model.hardBrake);
}

float TrafficCar::desiredSpeed() const {
  const TrafficNetwork& net = *network_;
  auto limit = [&](int i) { return std::min(net.laneAt(i).speed * speedFactor, net.topology(i).cornerSpeed); };
  float v0 = limit(plan_[0]);
  for (std::size_t k = 1; k < plan_.size() && offsets_[k] < 90.0f; ++k) {
    const float vk = limit(plan_[k]);
    // The highest speed now from which 60% of the comfortable braking still brings the car down to
    // vk at that lane's start, by v^2 = vk^2 + 2ad. This slows it ahead of a bend rather than in
    // it.
    v0 = std::min(v0, std::sqrt(vk * vk + 2.0f * model.comfortBrake * 0.6f * std::max(0.0f, offsets_[k])));
  }
  const LaneInfo& cur = net.laneAt(plan_[0]);
  if (cur.yield && plan_.size() > 1 && granted_ != plan_[1]) {
    const float toLine = std::max(0.0f, offsets_[1] - length * 0.5f);
    // Approaches a yield line ready to stop: 4 m/s at the line, and 20 m before it sqrt(16 + 60) =
    // 8.7 m/s.
    v0 = std::min(v0, std::sqrt(16.0f + 2.0f * 1.5f * toLine));
  }
  // The target never falls to zero; stopping comes from the following terms in decide.
  return std::max(v0, 0.5f);
}

// Starts at the car's centre and leaves out lane points behind or under it. The first point past
// lookahead is still added, so that the last segment spans the limit. Where two lanes join, the
// shared point can appear twice.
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
  // The result can be negative for a point beside the rear half, which is why "no hit" is -1e9 and
  // callers test against -1e8 instead of 0. The last 0.6 m of the body is left out, so something
  // touching the tail does not brake the car.
  if (side < halfWidth && ahead > -half + 0.6f && ahead <= half) return ahead;
  float best = -1e9f;
  for (std::size_t i = 1; i < path_.size(); ++i) {
    const Vec2 a = path_[i - 1].p, b = path_[i].p;
    const Vec2 ab = b - a;
    const float len = glm::length(ab);
    // Doubled points where lanes join give segments of no length, which have no direction to
    // divide out.
    if (len <= 0.0f) continue;
    const Vec2 dir = ab / len;
    const float t = glm::dot(p - a, dir);
    if (t < 0.0f || t > len) continue;
    const float lateral = std::abs(dir.x * (p.y - a.y) - dir.y * (p.x - a.x));
    if (lateral > halfWidth) continue;
    const float d = path_[i - 1].d + t;
    // A winding route can pass the same point more than once; the nearest pass counts.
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
      // Fifteen points, five along and three across, cover the player's 4.2 m by 1.8 m outline, so
      // a corner poking into the path is noticed even when the centre is outside it.
      const Vec2 p = c + f * (kPlayerHalfLength * float(i) * 0.5f) + left * (kPlayerHalfWidth * float(j));
      const float d = corridorDistance(p, lookahead);
      if (d > -1e8f && (best < -1e8f || d < best)) best = d;
    }
  if (best > -1e8f)
    if (const Rigidbody* rb = player->getComponent<Rigidbody>()) {
      const Vec2 fwd(std::sin(glm::radians(heading_)), std::cos(glm::radians(heading_)));
      // Speed along this car's heading: a player crossing or coming towards it counts as standing
      // still, which gives the strongest braking.
      playerSpeed = std::max(0.0f, glm::dot(flat(rb->velocity()), fwd));
    }
  return best;
}

void TrafficCar::castAhead(float lookahead) {
  if (--rayCountdown_ > 0) return;
  rayCountdown_ = 6;
  // Between casts the last gap stays in force; clearing it just before a new cast lets an obstacle
  // that has gone be forgotten.
  obstacleGap_ = 1e9f;
  const Vec3 fwd(std::sin(glm::radians(heading_)), 0.0f, std::cos(glm::radians(heading_)));
  // Starts 5 cm beyond the front bumper, so the hit distance is already a bumper gap.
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

// Each thing ahead proposes an acceleration and the lowest wins; maxMove_ is gathered beside it as
// a hard limit in metres. extendPlan and offsets_ come first because everything below measures
// along the plan.
void TrafficCar::decide(float dt) {
  const TrafficNetwork& net = *network_;
  extendPlan();
  const float half = length * 0.5f;
  offsets_.resize(plan_.size());
  // Negative, since the current lane began behind the car: 30 m along a 100 m lane the offsets run
  // -30, 70 and so on, and adding a car's s_ gives its distance from this one.
  offsets_[0] = -s_;
  for (std::size_t k = 1; k < plan_.size(); ++k) offsets_[k] = offsets_[k - 1] + net.laneAt(plan_[k - 1]).length();
  const float lookahead = std::max(50.0f, DriverModel::stoppingDistance(v_, model.comfortBrake) + 30.0f);
  const float v0 = desiredSpeed();
  float a = model.freeRoad(v_, v0);
  float nearest = 1e9f;  // bumper gap to the nearest car or the player
  maxMove_ = 1e9f;
  auto behind = [&](float centreDist, float otherHalf, float otherSpeed, float minGap) {
    const float gap = centreDist - half - otherHalf;
    a = std::min(a, model.following(v_, v0, gap, otherSpeed, minGap));
    nearest = std::min(nearest, gap);
  };
  // With equal positions the earlier serial counts as ahead, so exactly one of the pair follows
  // the other instead of both braking.
  auto ahead = [&](const TrafficCar* c, float mine, float theirs) {
    return theirs > mine || (theirs == mine && c->serial_ < serial_);
  };

  for (std::size_t k = 0; k < plan_.size() && offsets_[k] < lookahead; ++k) {
    const int lane = plan_[k];
    for (const TrafficCar* c : net.carsOn(lane)) {
      if (c == this || (k == 0 && !ahead(c, s_, c->s_))) continue;
      behind(offsets_[k] + c->s_, c->length * 0.5f, c->v_, model.standstill);
    }
    const LaneTopology& top = net.topology(lane);
    for (const auto& [sibling, overlap] : top.siblings)
      for (const TrafficCar* c : net.carsOn(sibling)) {
        // Sibling lanes share road for their first metres; once a car's rear is past the overlap
        // it has turned away.
        if (c->s_ - c->length * 0.5f > overlap) continue;
        if (k == 0 && !ahead(c, s_, c->s_)) continue;
        behind(offsets_[k] + c->s_, c->length * 0.5f, c->v_, model.standstill);
      }
    if (k == 0) continue;
    // Lanes merging into this one: whoever is nearer the merge goes first.
    for (int p : top.previous) {
      if (p == plan_[k - 1]) continue;
      const float pl = net.laneAt(p).length();
      for (const TrafficCar* c : net.carsOn(p)) {
        if (c->nextLaneIndex() != lane) continue;
        // Our distance to the merge minus theirs. If we are 30 m away and the other 18 m, it is
        // followed as though 12 m ahead in our lane; a negative result means we go first.
        const float d = offsets_[k] - (pl - c->s_);
        if (d > 0.0f || (d == 0.0f && c->serial_ < serial_)) behind(d, c->length * 0.5f, c->v_, model.standstill);
      }
    }
  }

  // The stop line: a car goes on only when it has been let into what lies beyond.
  if (needsPermission()) {
    const float toLine = offsets_[1] - half;
    const LaneInfo& cur = net.laneAt(plan_[0]);
    // A grant can be withdrawn while the car is short of the line. ambering_ remembers the
    // decision to go on, so the amber is judged once and not again on each step.
    if (granted_ == plan_[1]) {
      const SignalColour colour = net.colourFor(cur);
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
    // Not an else: a grant withdrawn just above must hold the car at the line in this same step.
    // Yield lanes are judged within 16 m, where the driver would see the crossing; others early
    // enough to pass without slowing.
    if (granted_ != plan_[1]) {
      const float decision = cur.yield ? 16.0f : DriverModel::stoppingDistance(v_, model.comfortBrake) + 12.0f;
      if (toLine < decision && mayEnter()) {
        granted_ = plan_[1];
        ambering_ = net.colourFor(cur) == SignalColour::amber;
      }
    }
    if (granted_ != plan_[1]) {
      // The line is followed like a standing car; the 0.3 m added to the gap matches the minimum
      // gap, so the front bumper comes to rest at the line itself.
      a = std::min(a, model.following(v_, v0, toLine + 0.3f, 0.0f, 0.3f));
      maxMove_ = std::min(maxMove_, std::max(0.0f, toLine));
    }
  }
  // The end of a lane that leads nowhere.
  if (net.laneAt(plan_.back()).next.empty()) {
    const float toEnd = offsets_.back() + net.laneAt(plan_.back()).length() - half;
    if (toEnd < lookahead) {
      a = std::min(a, model.following(v_, v0, toEnd + 0.3f, 0.0f, 0.3f));
      maxMove_ = std::min(maxMove_, std::max(0.0f, toEnd));
    }
  }

  buildPath(lookahead);
  float playerSpeed = 0.0f;
  const float toPlayer = playerDistance(lookahead, playerSpeed);
  if (toPlayer > -1e8f) behind(toPlayer, 0.0f, playerSpeed, model.standstill);
  castAhead(lookahead);
  // behind takes distances from the centre, so the half length it subtracts is added back to the
  // ray's bumper gap.
  if (obstacleGap_ < 1e8f) behind(obstacleGap_ + half, 0.0f, 0.0f, model.standstill);

  if (pausedFor_ > 0.0f) {
    pausedFor_ -= dt;
    a = -model.hardBrake;
  }
  if (hornBrake_ > 0.0f) {
    hornBrake_ -= dt;
    a = std::min(a, -3.5f);
  }
  a_ = std::max(a, -model.hardBrake);
  nextV_ = std::max(0.0f, v_ + a_ * dt);
  if (nextV_ < 0.05f && a_ < 0.0f) nextV_ = 0.0f;  // come to rest instead of creeping up to the line
  // Never into the car ahead, whatever the model says.
  maxMove_ = std::min(maxMove_, std::max(0.0f, nearest - 0.3f));
}

// Applies what decide left behind, so it must follow decide in the same step. When the cap bites,
// the speed is cut to match the distance really moved.
void TrafficCar::advance(float dt) {
  const TrafficNetwork& net = *network_;
  float ds = nextV_ * dt;
  if (ds > maxMove_) {
    ds = maxMove_;
    nextV_ = std::min(nextV_, ds / dt);
  }
  // Held at a line or behind a car it has reached: at rest, not creeping the last millimetres.
  v_ = nextV_ < 0.05f && maxMove_ < 0.05f ? 0.0f : nextV_;
  s_ += ds;
  // A loop, because one step may cross a very short lane. Once the car is on the connector its
  // grant is dropped, as its place on the lane now holds it.
  while (plan_.size() > 1 && s_ > net.laneAt(plan_[0]).length()) {
    s_ -= net.laneAt(plan_[0]).length();
    previous_ = plan_[0];
    plan_.erase(plan_.begin());
    if (granted_ == plan_[0]) granted_ = -1;
    ambering_ = false;
  }
  if (plan_.size() == 1) s_ = std::min(s_, net.laneAt(plan_[0]).length());
  stoppedFor_ = v_ < 0.1f ? stoppedFor_ + dt : 0.0f;
  // Must be saved before updatePose overwrites the pose, or frames would have nothing to blend
  // from.
  shownFrom_ = pose_;
  shownFromHeading_ = heading_;
  updatePose();
  showBrakeLights();
}

Vec3 TrafficCar::pathPoint(float d) const {
  const LaneGraph& g = network_->graph();
  float at = s_ + d;
  if (at < 0.0f) {
    if (previous_ >= 0) {
      const LaneInfo& p = network_->laneAt(previous_);
      return g.pointAt(p, p.length() + at);
    }
    const LaneInfo& cur = network_->laneAt(plan_[0]);
    return g.pointAt(cur, 0.0f) + g.directionAt(cur, 0.0f) * at;
  }
  for (std::size_t k = 0; k < plan_.size(); ++k) {
    const LaneInfo& l = network_->laneAt(plan_[k]);
    if (at <= l.length() || k + 1 == plan_.size()) {
      if (at <= l.length()) return g.pointAt(l, at);
      return g.pointAt(l, l.length()) + g.directionAt(l, l.length()) * (at - l.length());
    }
    at -= l.length();
  }
  return pose_;
}

void TrafficCar::updatePose() {
  pose_ = pathPoint(0.0f);
  const Vec3 front = pathPoint(kHalfAxle), rear = pathPoint(-kHalfAxle);
  Vec3 dir = front - rear;
  dir.y = 0.0f;
  // Heading is the line between the axles, so the body swings gradually through a bend. If they
  // coincide, the old heading stays.
  if (glm::length(dir) > 1e-3f) heading_ = LaneGraph::headingOf(dir);
  transform().place(pose_, heading_);
}

// Moves the transform alone; pose_ and heading_, which the next decide reads, keep their stepped
// values.
void TrafficCar::showBetweenSteps(float alpha) {
  transform().place(glm::mix(shownFrom_, pose_, alpha), lerpAngle(shownFromHeading_, heading_, alpha));
}

void TrafficCar::showBrakeLights() {
  const bool on = braking();
  // The material is touched only when the state changes, and not at all on a mesh without a
  // taillight slot.
  if (on == lightsOn_ || !renderer_ || renderer_->materialCount() <= std::size_t(kTrafficCarTaillightSlot)) {
    lightsOn_ = on;
    return;
  }
  lightsOn_ = on;
  renderer_->material(kTrafficCarTaillightSlot)
      .setColor(Material::kEmission, on ? Color(1.0f, 0.12f, 0.08f, 1.0f) : Color(0.25f, 0.02f, 0.02f, 1.0f));
}

TrafficCar* makeTrafficCar(Scene& scene, Object* parent, const std::string& name, int style, Color paint) {
  style = std::clamp(style, 0, kTrafficCarStyles - 1);
  const TrafficCarSize size = kTrafficCarSizes[style];
  Object* o = scene.createObject(name, parent);
  // Deactivated before any component is added, so that the car is fully built when it is first
  // activated.
  o->setActive(false);
  o->setTag("TrafficCar");
  auto* renderer = o->addComponent<MeshRenderer>();
  MeshParams params;
  params.style = style;
  renderer->setMesh("traffic_car", params);
  renderer->material(kTrafficCarPaintSlot).setColor(paint);
  auto* box = o->addComponent<BoxCollider>();
  box->size = Vec3(size.width, size.height - 0.25f, size.length);
  // Lifts the box 0.25 m off the road: a 1.45 m saloon gets a box 1.2 m high centred at 0.85 m,
  // reaching from 0.25 to 1.45.
  box->center = Vec3(0.0f, 0.25f + (size.height - 0.25f) * 0.5f, 0.0f);
  auto* body = o->addComponent<Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  body->mass = 1300.0f;
  // showBetweenSteps does the smoothing, so the body must not do it as well.
  body->interpolate = false;
  body->layer = PhysicsLayer::Traffic;
  auto* car = o->addComponent<TrafficCar>();
  car->length = size.length;
  car->width = size.width;
  auto* hum = o->addComponent<AudioSource>();
  hum->clip = "engine";
  hum->loop = true;
  hum->spatial = true;
  hum->volume = 0.0f;
  return car;
}

}  // namespace bay
