/*
 * Builds the road's static tables once and then steps and draws the cars that have joined. On
 * creation the lanes below this object become a graph, signals are indexed by id, and the geometry
 * yields corner speeds and the pairs of connectors that exclude each other. Each fixed step first
 * sorts the cars by lane, then lets all of them decide, then moves them, so the lane lists and
 * positions hold still while they decide. Later frames draw the cars between their last two steps.
 */
#include "traffic/traffic_network.h"

#include <algorithm>
#include <cmath>

#include "platform/immediate_draw.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "traffic/lane.h"
#include "traffic/traffic_car.h"
#include "traffic/traffic_signal.h"

namespace bay {

namespace {
// Walks the object tree depth first, parents before children, and takes one T from each object
// that has it.
template <class T>
void collect(Object& o, std::vector<const T*>& out) {
  if (const T* c = o.getComponent<T>()) out.push_back(c);
  for (const auto& child : o.children()) collect(*child, out);
}

Vec2 flat(Vec3 p) { return {p.x, p.z}; }

// Clamping t measures to the nearer end when p lies beyond the segment; a segment of no length is
// treated as the point a.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float l2 = glm::dot(ab, ab);
  const float t = l2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// True when each segment's ends lie on opposite sides of the other. Segments along one line give
// four zeros and so do not count as crossing.
bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  auto side = [](Vec2 p, Vec2 q, Vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
  const float d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// Points every metre along a lane, for the geometry tests below.
std::vector<Vec2> samples(const LaneGraph& g, const LaneInfo& l) {
  std::vector<Vec2> out;
  // At least two points, with both ends included: a lane of 7.4 m gets 9 points 0.925 m apart.
  const int n = std::max(2, int(std::ceil(l.length())) + 1);
  for (int i = 0; i < n; ++i) out.push_back(flat(g.pointAt(l, l.length() * float(i) / float(n - 1))));
  return out;
}

// Cars are 1.8 m wide: paths closer than this share road.
constexpr float kClearance = 2.4f;
}  // namespace

// The graph comes first, since the signal check and buildTopology read its lanes. Errors are
// logged and loading goes on.
void TrafficNetwork::onCreated() {
  createdAt_ = time().gameTime();
  std::vector<const Lane*> lanes;
  collect(object(), lanes);
  std::vector<std::string> errors;
  graph_.build(lanes, &errors);
  for (const std::string& e : errors) log().error("TrafficNetwork " + object().name() + ": " + e);
  std::vector<const TrafficSignal*> signals;
  collect(object(), signals);
  signals_.clear();
  for (const TrafficSignal* s : signals) {
    // emplace keeps the first signal with an id; a later one with the same id is reported and not
    // used.
    if (!signals_.emplace(s->id, s).second)
      log().error("TrafficNetwork " + object().name() + ": signal " + std::to_string(s->id) + " is there twice");
  }
  for (const LaneInfo& l : graph_.lanes())
    if (l.signal >= 0 && !signals_.count(l.signal))
      log().error("TrafficNetwork " + object().name() + ": lane " + std::to_string(l.id) + " names signal " +
                  std::to_string(l.signal) + ", which is not there");
  buildTopology();
}

// All tables here run parallel to graph_.lanes(), so an index means the same lane in each.
// indexOf_ has to be filled first, because next lists hold ids and the tables hold indices.
void TrafficNetwork::buildTopology() {
  const auto& lanes = graph_.lanes();
  indexOf_.clear();
  for (std::size_t i = 0; i < lanes.size(); ++i) indexOf_[lanes[i].id] = int(i);
  topology_.assign(lanes.size(), {});
  onLane_.assign(lanes.size(), {});
  held_.assign(lanes.size(), 0);
  for (std::size_t i = 0; i < lanes.size(); ++i)
    for (int n : lanes[i].next) topology_[std::size_t(indexOf_.at(n))].previous.push_back(int(i));

  // The sharpest bend: the largest turn per metre between neighbouring segments.
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    const LaneInfo& l = lanes[i];
    float worst = 0.0f;
    for (std::size_t k = 1; k + 1 < l.points.size(); ++k) {
      Vec2 a = flat(l.points[k]) - flat(l.points[k - 1]), b = flat(l.points[k + 1]) - flat(l.points[k]);
      const float la = glm::length(a), lb = glm::length(b);
      if (la <= 0.0f || lb <= 0.0f) continue;
      const float turn = std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f));
      // Turn over the mean length of the two segments is the curvature: 0.1 rad between 2 m
      // segments is 0.05 per metre, a 20 m radius, and so a corner speed of sqrt(2.5 / 0.05) = 7.1
      // m/s.
      worst = std::max(worst, turn / (0.5f * (la + lb)));
    }
    // 2.5 m/s^2 sideways at most: v^2 / r with r = 1 / curvature.
    if (worst > 1e-4f) topology_[i].cornerSpeed = std::max(3.0f, std::sqrt(2.5f / worst));
  }

  // Connectors of one junction: which pairs may not be driven at once.
  std::unordered_map<int, std::vector<int>> byJunction;
  for (std::size_t i = 0; i < lanes.size(); ++i)
    if (lanes[i].junction >= 0) byJunction[lanes[i].junction].push_back(int(i));
  // Each pair is compared once and recorded for both lanes, so the relation reads the same from
  // either side.
  for (auto& [junction, members] : byJunction) {
    std::vector<std::vector<Vec2>> pts;
    for (int m : members) pts.push_back(samples(graph_, lanes[std::size_t(m)]));
    for (std::size_t a = 0; a < members.size(); ++a)
      for (std::size_t b = a + 1; b < members.size(); ++b) {
        const auto& pa = pts[a];
        const auto& pb = pts[b];
        const bool sameStart = glm::length(pa.front() - pb.front()) < 0.5f;
        const bool sameEnd = glm::length(pa.back() - pb.back()) < 0.5f;
        bool close = false;
        float sideBySide = 0.0f;
        for (std::size_t k = 0; k < pa.size(); ++k) {
          float nearest = 1e9f;
          for (std::size_t j = 1; j < pb.size(); ++j)
            nearest = std::min(nearest, segmentDistance(pa[k], pb[j - 1], pb[j]));
          // Counts the unbroken run of close samples from a shared start, where the paths have not
          // yet parted. Coming close again after a gap is a real conflict.
          if (sameStart && nearest < kClearance && sideBySide == float(k)) {
            sideBySide = float(k + 1);
            continue;
          }
          if (nearest < kClearance) close = true;
        }
        for (std::size_t k = 1; k < pa.size() && !close && !sameStart; ++k)
          for (std::size_t j = 1; j < pb.size() && !close; ++j)
            if (segmentsCross(pa[k - 1], pa[k], pb[j - 1], pb[j])) close = true;
        const int ia = members[a], ib = members[b];
        // Paths that part from one start and stay apart become siblings, whose cars follow each
        // other over the shared stretch. Other pairs that meet, touch or cross are conflicts,
        // where one holder shuts out the rest.
        if (sameStart && !sameEnd && !close) {
          // Turns the sample count into metres and adds one: on a 12 m lane with 13 points, 5
          // close samples give 5 * 12 / 12 + 1 = 6 m.
          const float along = sideBySide * lanes[std::size_t(ia)].length() / float(pa.size() - 1) + 1.0f;
          topology_[std::size_t(ia)].siblings.push_back({ib, along});
          topology_[std::size_t(ib)].siblings.push_back({ia, along});
        } else if (close || sameEnd || sameStart) {
          topology_[std::size_t(ia)].conflicts.push_back(ib);
          topology_[std::size_t(ib)].conflicts.push_back(ia);
        }
      }
  }
}

double TrafficNetwork::clock() const { return time().gameTime() - createdAt_; }

const TrafficSignal* TrafficNetwork::signal(int id) const {
  auto it = signals_.find(id);
  return it == signals_.end() ? nullptr : it->second;
}

// An id with no signal shows green, so a lane naming a missing signal stays open.
SignalColour TrafficNetwork::colourOf(int id, int group) const {
  const TrafficSignal* s = signal(id);
  return s ? s->timing().colourAt(group, clock()) : SignalColour::green;
}

SignalColour TrafficNetwork::colourFor(const LaneInfo& lane) const {
  return lane.signal < 0 ? SignalColour::green : colourOf(lane.signal, lane.group);
}

int TrafficNetwork::indexOf(int laneId) const {
  auto it = indexOf_.find(laneId);
  return it == indexOf_.end() ? -1 : it->second;
}

// Takes lane ids, unlike connectorHeld, which takes an index; an unknown id conflicts with
// nothing.
bool TrafficNetwork::conflicting(int laneA, int laneB) const {
  const int a = indexOf(laneA), b = indexOf(laneB);
  if (a < 0 || b < 0) return false;
  const auto& c = topology_[std::size_t(a)].conflicts;
  return std::find(c.begin(), c.end(), b) != c.end();
}

// Each joining gives a fresh serial, so a car that left and came back ranks behind those that
// stayed when a tie is broken.
void TrafficNetwork::addCar(TrafficCar& car) {
  if (std::find(cars_.begin(), cars_.end(), &car) != cars_.end()) return;
  car.serial_ = ++joined_;
  cars_.push_back(&car);
}

// The lane lists are cleared as well, because they keep their pointers until the next step
// rebuilds them.
void TrafficNetwork::removeCar(TrafficCar& car) {
  cars_.erase(std::remove(cars_.begin(), cars_.end(), &car), cars_.end());
  for (auto& list : onLane_) list.erase(std::remove(list.begin(), list.end(), &car), list.end());
}

// A connector is held by a car on it or by one let in but still on its way. Without the second
// case two cars could be granted crossing paths before either had arrived.
bool TrafficNetwork::connectorHeld(int index, const TrafficCar* except) const {
  for (const TrafficCar* c : onLane_[std::size_t(index)])
    if (c != except) return true;
  for (const TrafficCar* c : cars_)
    if (c != except && c->grantedLane() == index) return true;
  return false;
}

// Deciding and moving are separate passes: if a car moved straight after deciding, later cars
// would see it a step ahead and the result would depend on their order. The lane lists keep the
// places from the step's start.
void TrafficNetwork::onFixedStep() {
  if (cars_.empty()) return;
  player_ = scene().findWithTag("Player");
  for (auto& list : onLane_) list.clear();
  for (TrafficCar* c : cars_)
    if (c->placed()) onLane_[std::size_t(c->laneIndex())].push_back(c);
  const float dt = time().fixedStep();
  // Takes off the time this step covers; onLateFrame adds the frame's time back, which leaves how
  // far the drawing is past the last step.
  sinceStep_ -= dt;
  for (TrafficCar* c : cars_)
    if (c->placed()) c->decide(dt);
  for (TrafficCar* c : cars_)
    if (c->placed()) c->advance(dt);
}

void TrafficNetwork::onLateFrame() {
  // Cars move in steps of 0.02 s; frames come at their own rate. Each car is drawn between its
  // last two steps, as the physics draws its dynamic bodies, so a car glides instead of judders.
  sinceStep_ = std::clamp(sinceStep_ + time().frameTime(), 0.0f, time().fixedStep());
  // With a 0.02 s step and 0.015 s since the last one, alpha is 0.75 and the car is drawn three
  // quarters of the way to its newest pose.
  const float alpha = sinceStep_ / time().fixedStep();
  for (TrafficCar* c : cars_)
    if (c->placed()) c->showBetweenSteps(alpha);
}

void TrafficNetwork::onFrame() {
  if (input().keyDown(Key::G)) debugDraw = !debugDraw;
}

void TrafficNetwork::onDestroyed() {
  // Cars may outlive the network; clearing their pointer keeps a later onDisabled from calling
  // into a destroyed object.
  for (TrafficCar* c : cars_) c->network_ = nullptr;
  cars_.clear();
}

void TrafficNetwork::onImmediateDraw() {
  if (!debugDraw || !services().immediateDraw) return;
  const Camera* camera = nullptr;
  // Projects through the active camera with the greatest depth value; on a tie the first one found
  // stays.
  for (const Camera* c : scene().findComponents<Camera>())
    if (c->isActiveAndEnabled() && (!camera || c->depth > camera->depth)) camera = c;
  if (!camera) return;
  ImmediateDraw& draw = immediateDraw();
  const Vec2 screen = draw.screenSize();
  const DrawTransform saved = draw.transform();
  auto toScreen = [&](Vec3 p, Vec2& out) {
    const Vec3 s = camera->worldToScreenPoint(p + Vec3(0, 0.15f, 0), screen);
    // Flips y, as the drawing counts down from the top. Points nearer than the near plane or
    // beyond 250 m are refused, and a line with such an end is not drawn.
    out = {s.x, screen.y - s.y};
    return s.z > camera->nearClip && s.z < 250.0f;
  };
  auto line = [&](Vec3 a, Vec3 b, float thickness, Color colour) {
    Vec2 sa, sb;
    if (!toScreen(a, sa) || !toScreen(b, sb)) return;
    const Vec2 d = sb - sa;
    const float len = glm::length(d);
    // Leaves out lines too short to see and those stretched far past the screen by an end close to
    // the camera.
    if (len < 0.5f || len > 4.0f * (screen.x + screen.y)) return;
    const Vec2 mid = 0.5f * (sa + sb);
    // Starts from the saved transform for each line, so that rotations do not pile up.
    draw.setTransform(saved);
    draw.rotateAround(glm::degrees(std::atan2(d.y, d.x)), mid);
    draw.fillRect({mid.x - len * 0.5f, mid.y - thickness * 0.5f, len, thickness}, colour);
  };
  const Color road(0.2f, 0.6f, 1.0f, 0.9f), connector(0.9f, 0.3f, 0.9f, 0.9f), yieldColour(1, 1, 1, 0.9f);
  for (const LaneInfo& l : graph_.lanes()) {
    const Color c = l.junction >= 0 ? connector : road;
    for (std::size_t i = 1; i < l.points.size(); ++i) line(l.points[i - 1], l.points[i], 3.0f, c);
    // An arrowhead at the end shows the direction.
    const float len = l.length();
    const Vec3 tip = graph_.pointAt(l, len), dir = graph_.directionAt(l, len);
    const Vec3 left(dir.z, 0.0f, -dir.x);
    const Vec3 back = tip - dir * std::min(2.0f, len * 0.3f);
    line(back + left * 0.8f, tip, 3.0f, c);
    line(back - left * 0.8f, tip, 3.0f, c);
    // A bar across the lane's end marks a stop line: the light's current colour where there is a
    // signal, white for a plain yield.
    if (l.signal >= 0 || l.yield) {
      Color stop = yieldColour;
      if (l.signal >= 0) {
        const SignalColour s = colourFor(l);
        stop = s == SignalColour::green   ? Color(0.2f, 0.9f, 0.3f, 1)
               : s == SignalColour::amber ? Color(1.0f, 0.75f, 0.1f, 1)
                                          : Color(0.95f, 0.15f, 0.1f, 1);
      }
      line(tip + left * 1.6f, tip - left * 1.6f, 7.0f, stop);
    }
  }
  // Puts back the caller's transform, which the last line left rotated.
  draw.setTransform(saved);
}

}  // namespace bay
