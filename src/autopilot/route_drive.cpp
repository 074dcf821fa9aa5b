#include "autopilot/route_drive.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include "autopilot/park_scene_problem.h"
#include "controls/steering_wheel.h"
#include "controls/vehicle_input.h"
#include "engine/host/engine.h"
#include "platform/vehicle_controller.h"
#include "traffic/traffic_car.h"
#include "traffic/traffic_network.h"

namespace bay {

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr double kSpacing = 0.5;           // m between path samples
constexpr double kCruise = 11.0;           // m/s at most, whatever the limit
constexpr double kUnderLimit = 0.85;       // of a lane's limit
constexpr double kLateral = 2.2;           // m/s² round a bend
constexpr double kEase = 2.0;              // m/s² of planned slowing
constexpr double kFirmBrake = 4.0;         // m/s² the autopilot may brake for a light turning amber
constexpr double kFrontOfCentre = 2.1;     // m from the car's centre to its front bumper
constexpr double kStopShortOfLine = 0.7;   // the bumper stops this far before a stop line
constexpr double kGapBehindTraffic = 8.0;  // centre to centre behind a car ahead
constexpr double kBayRunIn = 14.0;         // m of the bay's lane over which the car pulls in
constexpr double kCreep = 1.2;             // m/s for the last metres into the bay

struct Sample {
  double x = 0.0, z = 0.0, s = 0.0;
  double limit = kCruise;  // m/s
};

struct StopLine {
  double s = 0.0;  // along the path
  int signal = -1, group = 0;
};

// A lane of the route: where its s = 0 falls on the path (before the path's start for the
// first lane when the car starts part way along it) and where the path leaves it.
struct RouteLane {
  int id = -1, index = -1;
  double start = 0.0, end = 0.0;
  bool connector = false, yield = false;
};

struct Route {
  std::vector<Sample> samples;
  std::vector<StopLine> lines;
  std::vector<RouteLane> lanes;
  double length() const { return samples.empty() ? 0.0 : samples.back().s; }
};

void writeControls(int gaz, int brake, float wheel) {
  VehicleInput::gaz = gaz;
  VehicleInput::fren = 0;
  VehicleInput::brake = brake;
  VehicleInput::elFreni = 0;
  SteeringWheel::wheelAngle = wheel;
}

void push(Route& r, double x, double z, double limit) {
  if (!r.samples.empty()) {
    const Sample& b = r.samples.back();
    const double d = std::hypot(x - b.x, z - b.z);
    if (d < 1e-3) return;
    r.samples.push_back({x, z, b.s + d, limit});
  } else {
    r.samples.push_back({x, z, 0.0, limit});
  }
}

void pushStretch(Route& r, const LaneGraph& g, const LaneInfo& l, float from, float to) {
  const double limit = std::min(kCruise, kUnderLimit * l.speed);
  const int n = std::max(1, int(std::ceil((to - from) / kSpacing)));
  for (int i = 0; i <= n; ++i) {
    const Vec3 p = g.pointAt(l, from + (to - from) * float(i) / float(n));
    push(r, p.x, p.z, limit);
  }
}

// Into the bay: a cubic from the lane's direction to the bay's, whichever way of it points on.
void pullIn(Route& r, const LaneGraph& g, const LaneInfo& last, Vec3 finish, float bayHeading) {
  // Into the bay: a cubic from the lane's direction to the bay's, whichever way of it points on.
  const Sample end = r.samples.back();
  const Vec3 d0 = g.directionAt(last, last.length());
  Vec3 d1(std::sin(glm::radians(bayHeading)), 0.0f, std::cos(glm::radians(bayHeading)));
  if (glm::dot(d1, d0) < 0.0f) d1 = -d1;
  const double span = std::hypot(finish.x - end.x, finish.z - end.z);
  const double limit = std::min(4.0, end.limit);
  const int n = std::max(2, int(std::ceil(span / kSpacing)));
  for (int i = 1; i <= n; ++i) {
    const double t = double(i) / n, u = 1.0 - t;
    const double h0 = u * u * (1 + 2 * t), h1 = t * u * u, h2 = t * t * (3 - 2 * t), h3 = -t * t * u;
    const double k = span * 0.9;
    push(r, h0 * end.x + h1 * k * d0.x + h2 * finish.x + h3 * k * d1.x,
         h0 * end.z + h1 * k * d0.z + h2 * finish.z + h3 * k * d1.z, limit);
  }
}

// Slow enough for each bend (its radius from three samples a few metres apart), and slowing
// down in time for each one.
void limitForBends(Route& r) {
  auto& sm = r.samples;
  for (std::size_t i = 6; i + 6 < sm.size(); ++i) {
    const Sample &a = sm[i - 6], &b = sm[i], &c = sm[i + 6];
    const double ab = std::hypot(b.x - a.x, b.z - a.z), bc = std::hypot(c.x - b.x, c.z - b.z),
                 ca = std::hypot(a.x - c.x, a.z - c.z);
    const double cross = std::abs((b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x));
    if (cross < 1e-6) continue;
    const double radius = ab * bc * ca / (2.0 * cross);
    for (std::size_t j = i - 3; j <= i + 3; ++j) sm[j].limit = std::min(sm[j].limit, std::sqrt(kLateral * radius));
  }
  for (std::size_t i = sm.size() - 1; i-- > 0;)
    sm[i].limit =
        std::min(sm[i].limit, std::sqrt(sm[i + 1].limit * sm[i + 1].limit + 2.0 * kEase * (sm[i + 1].s - sm[i].s)));
}

// The path from the car along the route's centrelines, off the bay's lane into the bay.
std::optional<Route> buildRoute(const LaneGraph& g, const std::vector<int>& ids, Vec3 car,
                                const std::optional<Vec3>& bay, float bayHeading) {
  Route r;
  for (std::size_t k = 0; k < ids.size(); ++k) {
    const LaneInfo* l = g.lane(ids[k]);
    if (!l) return std::nullopt;
    float from = 0.0f, to = l->length();
    if (k == 0) {
      // From the car's place on its lane.
      float best = std::numeric_limits<float>::max();
      for (float s = 0.0f; s <= l->length(); s += 0.25f) {
        const Vec3 p = g.pointAt(*l, s);
        const float d = std::hypot(p.x - car.x, p.z - car.z);
        if (d < best) best = d, from = s;
      }
    }
    if (k + 1 == ids.size() && bay) {
      const Vec3 finish = *bay;
      float best = std::numeric_limits<float>::max(), at = l->length();
      for (float s = 0.0f; s <= l->length(); s += 0.25f) {
        const Vec3 p = g.pointAt(*l, s);
        const float d = std::hypot(p.x - finish.x, p.z - finish.z);
        if (d < best) best = d, at = s;
      }
      to = std::max(from, at - float(kBayRunIn));
    }
    const double begin = r.length();
    pushStretch(r, g, *l, from, to);
    r.lanes.push_back({l->id, -1, begin - from, r.length(), l->junction >= 0, l->yield});
    if (k + 1 < ids.size() && l->signal >= 0) r.lines.push_back({r.length(), l->signal, l->group});
  }
  if (r.samples.empty()) return std::nullopt;
  if (bay) pullIn(r, g, *g.lane(ids.back()), *bay, bayHeading);
  limitForBends(r);
  return r;
}

// The nearest sample to (x, z) between indices lo and hi.
std::size_t nearestSample(const Route& r, double x, double z, std::size_t lo, std::size_t hi) {
  std::size_t best = lo;
  double bestD = std::numeric_limits<double>::max();
  for (std::size_t k = lo; k <= std::min(hi, r.samples.size() - 1); ++k) {
    const double d = std::hypot(r.samples[k].x - x, r.samples[k].z - z);
    if (d < bestD) bestD = d, best = k;
  }
  return best;
}

// Where the car must stop for traffic its path meets by lane rather than by place: cars on
// the route's lanes ahead, cars about to merge into them nearer the merge, and at the next
// junction any car crossing or about to cross its connector. Only the junction it can still
// stop for counts: once in the box it clears it.
double giveWay(const Route& r, const TrafficNetwork& net, double s, double front, double v) {
  double stopAt = std::numeric_limits<double>::max();
  std::size_t cur = 0;
  while (cur + 1 < r.lanes.size() && r.lanes[cur].end <= s) ++cur;
  auto onRoute = [&](int id) -> int {
    for (std::size_t k = cur; k < r.lanes.size(); ++k)
      if (r.lanes[k].id == id) return int(k);
    return -1;
  };
  // The next connector it has yet to enter, if it can still stop before it.
  int box = -1;
  for (std::size_t k = cur; k < r.lanes.size(); ++k)
    if (r.lanes[k].connector && r.lanes[k].start > front - 0.5) {
      box = int(k);
      break;
    }
  if (box >= 0) {
    const double room = r.lanes[std::size_t(box)].start - kStopShortOfLine - front;
    if (room > 30.0 || v * v / (2.0 * kFirmBrake) > room + 0.5) box = -1;
  }
  const LaneTopology* boxTop = box >= 0 ? &net.topology(r.lanes[std::size_t(box)].index) : nullptr;
  const bool boxYields = box > 0 && r.lanes[std::size_t(box - 1)].yield;
  auto conflicts = [&](int index) {
    return index >= 0 &&
           std::find(boxTop->conflicts.begin(), boxTop->conflicts.end(), index) != boxTop->conflicts.end();
  };
  for (const TrafficCar* c : net.cars()) {
    if (!c->placed()) continue;
    const LaneInfo& lane = net.laneAt(c->laneIndex());
    if (int k = onRoute(lane.id); k >= 0) {
      const double cs = r.lanes[std::size_t(k)].start + c->along();
      if (cs > s + 1.0) stopAt = std::min(stopAt, cs - kGapBehindTraffic);
      continue;
    }
    const int next = c->nextLaneIndex();
    if (next >= 0) {
      if (int k = onRoute(net.laneAt(next).id); k > int(cur)) {
        // Merging into the route ahead: it goes first if it is nearer the merge, unless it is
        // standing at its line waiting to be let in.
        const double toMerge = lane.length() - c->along();
        const double cs = r.lanes[std::size_t(k)].start - toMerge;
        const bool waiting = c->speed() < 0.5f && c->grantedLane() != next && toMerge < 6.0;
        if (!waiting && cs > s - 2.0 && toMerge < 40.0) stopAt = std::min(stopAt, cs - kGapBehindTraffic);
      }
    }
    if (!boxTop) continue;
    bool rival = conflicts(c->laneIndex()) || conflicts(c->grantedLane());
    if (!rival && boxYields && conflicts(next)) {
      const double toLine = lane.length() - c->along();
      rival = c->speed() > 1.0f && toLine < 6.0 + c->speed() * 4.5;
    }
    if (rival) stopAt = std::min(stopAt, r.lanes[std::size_t(box)].start - kStopShortOfLine - kFrontOfCentre);
  }
  return stopAt;
}

}  // namespace

std::vector<int> routeOf(const Object& level) {
  std::vector<int> ids;
  for (const auto& child : level.children()) {
    if (child->name() != "Route") continue;
    for (const auto& lane : child->children()) {
      const std::string& n = lane->name();
      if (n.rfind("Lane_", 0) == 0) ids.push_back(std::atoi(n.c_str() + 5));
    }
  }
  return ids;
}

std::string oneDecimal(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

RouteDrive driveRoute(Engine& engine, const RouteGoal& goal, double maxSeconds,
                      const std::function<void()>& afterFrame) {
  RouteDrive out;
  Scene& scene = engine.scene();
  Object* car = scene.find("Car_0");
  VehicleController* controller = car ? car->getComponent<VehicleController>() : nullptr;
  TrafficNetwork* network = scene.findComponent<TrafficNetwork>();
  if (!controller) return out.result = "no car Car_0 with its controller in the gameplay scene", out;
  if (!network || network->graph().empty()) return out.result = "no road network (TrafficNetwork) in the level", out;
  const LaneGraph& graph = network->graph();
  const Vec3 start = car->transform().position();
  std::vector<int> ids = goal.lanes;
  if (ids.empty() && goal.bay) {
    auto from = graph.nearest(start, LaneGraph::headingOf(car->transform().forward()));
    auto to = graph.nearest(*goal.bay, 0.0f, 180.0f, 10.0f);
    if (from && to) ids = graph.route(from->lane, to->lane);
  }
  std::optional<Route> route = ids.empty() ? std::nullopt : buildRoute(graph, ids, start, goal.bay, goal.bayHeading);
  if (!route) return out.result = "no route through the lane graph for the level", out;
  for (RouteLane& l : route->lanes) l.index = network->indexOf(l.id);
  const double wheelbase = carModelOf(*car, *controller).wheelbase;

  std::size_t at = 0;
  std::size_t nextLine = 0;
  bool goingOnAmber = false;
  bool wasAtLight = false;
  Vec3 last = start;
  const long frames = long(std::ceil(maxSeconds / kFrameTime));
  for (long f = 0; f < frames; ++f) {
    const Vec3 p = car->transform().position();
    const Vec3 fw = car->transform().forward();
    const double v = controller->speed();
    out.metres += std::hypot(p.x - last.x, p.z - last.z);
    last = p;
    at = nearestSample(*route, p.x, p.z, at > 20 ? at - 20 : 0, at + 60);
    const double s = route->samples[at].s;
    const double front = s + kFrontOfCentre;

    // Where it must be stopped by: the bay, a light, a car ahead.
    double stopAt = route->length();
    while (nextLine < route->lines.size() && route->lines[nextLine].s < front - 0.5) ++nextLine, goingOnAmber = false;
    if (nextLine < route->lines.size()) {
      const StopLine& line = route->lines[nextLine];
      const SignalColour colour = network->colourOf(line.signal, line.group);
      const double room = line.s - kStopShortOfLine - front;
      const bool canStop = v * v / (2.0 * kFirmBrake) < room + 0.5;
      if (colour == SignalColour::green) goingOnAmber = false;
      if (colour == SignalColour::amber && !canStop) goingOnAmber = true;
      if (colour == SignalColour::red || (colour == SignalColour::amber && !goingOnAmber))
        stopAt = std::min(stopAt, line.s - kStopShortOfLine - kFrontOfCentre);
    }
    for (Object* other : scene.findAllWithTag("TrafficCar")) {
      if (!other->activeInHierarchy()) continue;
      const Vec3 q = other->transform().position();
      const std::size_t hi = at + std::size_t(60.0 / kSpacing);
      const std::size_t k = nearestSample(*route, q.x, q.z, at, hi);
      const Sample& sk = route->samples[k];
      if (k > at && std::hypot(sk.x - q.x, sk.z - q.z) < 2.0) stopAt = std::min(stopAt, sk.s - kGapBehindTraffic);
    }
    stopAt = std::min(stopAt, giveWay(*route, *network, s, front, v));

    // Pure pursuit on the path, looking further ahead the faster it goes.
    const double look = std::clamp(3.0 + 0.6 * std::abs(v), 4.0, 12.0);
    const std::size_t ahead = std::min(route->samples.size() - 1, at + std::size_t(look / kSpacing));
    const Sample& target = route->samples[ahead];
    const double dx = target.x - p.x, dz = target.z - p.z;
    // +X is the car's left at heading 0: left = (fw.z, -fw.x).
    const double alpha = std::atan2(dx * fw.z - dz * fw.x, dx * fw.x + dz * fw.z);
    const double dist = std::max(1.0, std::hypot(dx, dz));
    const double steerDeg = glm::degrees(std::atan(2.0 * std::sin(alpha) * wheelbase / dist));
    const float wheel = float(std::clamp(500.0 * steerDeg / controller->maxSteerAngle, -500.0, 500.0));

    // The speed: the path's own, and what still lets it stop where it must.
    const double remaining = stopAt - s;
    double want = route->samples[at].limit;
    want = std::min(want, std::sqrt(2.0 * kEase * std::max(0.0, remaining)));
    if (stopAt >= route->length() - 0.01 && remaining < 6.0)
      want = std::min(want, std::max(kCreep * remaining / 6.0, 0.5));
    int gaz = 0, brake = 0;
    const double brakeDistance = v * v / (2.0 * 5.0) + 0.05;
    if (remaining <= brakeDistance || remaining <= 0.05)
      brake = 1;
    else if (v < want - std::min(0.3, 0.25 * want))
      gaz = 1;
    else if (v > want + 0.4)
      brake = 1;
    writeControls(gaz, brake, wheel);
    engine.frame(kFrameTime);
    out.seconds += kFrameTime;
    if (afterFrame) afterFrame();

    const bool atLight = nextLine < route->lines.size() && std::abs(controller->speed()) < 0.05 &&
                         route->lines[nextLine].s - front < 4.0;
    if (atLight) out.redWait += kFrameTime;
    if (atLight && !wasAtLight) ++out.lightsStoppedAt;
    wasAtLight = atLight;

    // The game decides: its manager's win or loss ends the drive.
    if (std::string v = goal.verdict ? goal.verdict() : ""; !v.empty()) {
      out.won = v == "won";
      out.result = v;
      writeControls(0, 1, 0.0f);
      return out;
    }
  }
  out.result = "no result in " + oneDecimal(maxSeconds) + " s";
  return out;
}

}  // namespace bay
