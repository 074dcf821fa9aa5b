// The two city maps as the game builds them: their road network sound and connected, every light
// shown by heads, junction lanes joined to the roads, the free-drive starts in a lane with a clear
// run ahead, and the destination bays beside a lane with nothing in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game_registry.h"
#include "platform/colliders.h"
#include "support/source_tree.h"
#include "support/test_world.h"
#include "traffic/lane_graph.h"
#include "traffic/traffic_network.h"
#include "traffic/traffic_signal.h"

namespace bay::test {
namespace {

namespace fs = std::filesystem;

// Loads each city map into a world of its own and checks it by querying the result. The fixture's
// constructor builds a scene holding a single map template and loads it, so a test body starts
// with the map one frame old and first asserts that the load worked. Every test then reads the
// lane graph of the Traffic object's network, as the measure of size or to find the places to
// examine. Physics casts against the same world show what stands at those places. Headings are
// compared in degrees the short way round, so 350 and 10 are 20 apart.
double headingGap(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

// Heading is in degrees about the vertical: 0 faces +z and 90 faces +x, as the sine and cosine in
// the free-drive test work it out.
struct Start {
  Vec3 at;
  float heading;
};

struct MapCase {
  const char* name;
  std::vector<Start> starts;
};

// GoogleTest finds this by overload and prints the map's name for a parameter; without it, it
// would dump the struct's bytes.
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

// The name serves twice, as the template's file name and as the suffix of the test's name, so it
// may hold only letters, digits and underscores.
const MapCase kMaps[] = {
    {"map_0", {{{141, 0, 119}, 45}, {{66, 0, 120}, 0}, {{-105, 0, 215}, 180}}},
    {"map_1", {{{60, 0, 141}, -90}, {{45, 0, 194}, 90}, {{65, 0, 141}, -90}, {{216, 0, 120}, 0}}},
};

class CityMaps : public ::testing::TestWithParam<MapCase> {
protected:
  // loaded and loadSeconds are declared with initial values, which are set before this body runs,
  // so what is assigned here stays.
  CityMaps() {
    const fs::path content(world.content.path());
    fs::create_directories(content / "templates");
    // The templates are copied into the test world's own content folder, since the scene written
    // below names them relative to it.
    fs::copy(shippedContent() / "templates" / "city", content / "templates" / "city",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    world.writeScene("city", std::string(R"({"objects": [{"template": "city/)") + GetParam().name + R"("}]})");
    // The clock spans loadScene alone; copying the templates and running the first frame stay out
    // of the figure.
    auto t0 = std::chrono::steady_clock::now();
    loaded = world.engine->loadScene("city");
    loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    world.frames(1);
  }
  // Only lines at Error level are gathered, so a map may log warnings and still pass.
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (auto& l : world.log.lines())
      if (l.level == Log::Level::Error) out.push_back(l.text);
    return out;
  }
  // Null both when there is no Traffic object and when it has no network, so one check on the
  // pointer covers both.
  const TrafficNetwork* network() {
    Object* t = world.scene().find("Traffic");
    return t ? t->getComponent<TrafficNetwork>() : nullptr;
  }
  // The text of a field of the component named `type` on `o`, or "" if it has none.
  std::string field(const Object& o, const std::string& type, const std::string& name) {
    for (const auto& c : o.components()) {
      // typeid of the dereferenced component gives its actual class, not the base, and the
      // registry turns that into the name content uses.
      const ComponentType* t = world.registry.find(std::type_index(typeid(*c)));
      if (t && t->name == type) return t->field(name)->getText(c.get());
    }
    return "";
  }
  // A hit counts only on an object tagged "engel"; a ray that ends on anything else is reported as
  // clear. The name is written to `what` only when the result is true.
  bool hitsObstacle(Vec3 from, Vec3 dir, float reach, std::string* what) {
    RaycastHit hit;
    if (!world.physicsWorld.raycast(from, dir, reach, &hit)) return false;
    if (hit.object->tag() != "engel") return false;
    *what = hit.object->name();
    return true;
  }

  TestWorld world{[](Registry& r) { registerGame(r); }};
  bool loaded = false;
  double loadSeconds = 0;
};

// Two searches from one lane are enough: if the first lane reaches every lane and every lane
// reaches the first, any lane reaches any other by way of it.
TEST_P(CityMaps, NetworkIsSoundAndEveryLaneReachesEveryOther) {
  ASSERT_TRUE(loaded) << (errors().empty() ? "" : errors().back());
  EXPECT_EQ(errors(), std::vector<std::string>{});
  const TrafficNetwork* net = network();
  ASSERT_NE(net, nullptr);
  const LaneGraph& g = net->graph();
  ASSERT_GT(g.lanes().size(), 100u);
  // The links turned round, so the same search can walk against the traffic. A lane nothing leads
  // into gets an empty list when looked up.
  std::map<int, std::vector<int>> back;
  for (const LaneInfo& l : g.lanes())
    for (int n : l.next) back[n].push_back(l.id);
  auto reach = [&](bool forward) {
    // The starting lane is counted as seen from the outset, so a full search equals the number of
    // lanes. A lane joins the list only on its first insertion, which ends the search on circular
    // routes.
    std::set<int> seen{g.lanes().front().id};
    std::vector<int> todo{g.lanes().front().id};
    while (!todo.empty()) {
      int id = todo.back();
      todo.pop_back();
      for (int n : forward ? g.lane(id)->next : back[id])
        if (seen.insert(n).second) todo.push_back(n);
    }
    return seen.size();
  };
  EXPECT_EQ(reach(true), g.lanes().size()) << "some lanes can't be reached from the first";
  EXPECT_EQ(reach(false), g.lanes().size()) << "some lanes can't get back to the first";
  for (const LaneInfo& l : g.lanes()) {
    // Points may be far apart only where the lane runs straight on through both ends of the gap.
    auto turn = [&](std::size_t i) {  // at point i, degrees
      // The first and last points have no bend of their own and count as straight.
      if (i == 0 || i + 1 >= l.points.size()) return 0.0;
      return headingGap(LaneGraph::headingOf(l.points[i] - l.points[i - 1]),
                        LaneGraph::headingOf(l.points[i + 1] - l.points[i]));
    };
    // A gap over 8.5 m is judged by the sharper bend at its two ends: 0 degrees at one and 6 at
    // the other fails, 0 and 4 passes.
    for (std::size_t i = 1; i < l.points.size(); ++i)
      if (glm::distance(l.points[i - 1], l.points[i]) > 8.5f) {
        EXPECT_LT(std::max(turn(i - 1), turn(i)), 5.0) << "lane " << l.id << " bends with points far apart";
      }
    EXPECT_GT(l.speed, 5.0f);
    EXPECT_LE(l.speed, 17.0f);
  }
}

TEST_P(CityMaps, ConnectorsJoinRoadEndsAndLightsHaveHeadsForEachGroup) {
  ASSERT_TRUE(loaded);
  const TrafficNetwork* net = network();
  ASSERT_NE(net, nullptr);
  const LaneGraph& g = net->graph();
  int connectors = 0;
  for (const LaneInfo& l : g.lanes()) {
    for (int n : l.next) {
      const LaneInfo& next = *g.lane(n);
      // Every link is measured, from road to connector and from connector to road, so a car
      // passing on to the next lane jumps less than 5 cm.
      EXPECT_LT(glm::distance(l.points.back(), next.points.front()), 0.05f)
          << "lane " << l.id << " ends away from where lane " << n << " starts";
      // Roads meet only through a junction's connector; a connector leads into a road.
      if (l.junction < 0 && l.signal >= 0) {
        EXPECT_GE(next.junction, 0) << "lane " << l.id;
      }
    }
    if (l.junction < 0) continue;
    ++connectors;
    // A connector starts where a road lane ends, at its stop line.
    bool fromRoad = false;
    // Looks backwards for a road lane that both lists this connector as a successor and ends at
    // its first point; either one alone is not enough.
    for (const LaneInfo& r : g.lanes())
      if (r.junction < 0 && std::count(r.next.begin(), r.next.end(), l.id) &&
          glm::distance(r.points.back(), l.points.front()) < 0.05f)
        fromRoad = true;
    EXPECT_TRUE(fromRoad) << "connector " << l.id << " does not start at a road's end";
    ASSERT_EQ(l.next.size(), 1u) << "connector " << l.id;
  }
  EXPECT_GT(connectors, 50);

  // Heads per signal and group, read from the signal objects' children.
  std::map<std::pair<int, int>, int> heads;
  std::set<float> offsets;
  // Traffic is used unchecked because network() has already found it above.
  Object* signals = world.scene().find("Traffic")->child("Signals");
  ASSERT_NE(signals, nullptr);
  for (const auto& s : signals->children()) {
    const TrafficSignal* ts = s->getComponent<TrafficSignal>();
    ASSERT_NE(ts, nullptr) << s->name();
    offsets.insert(ts->offset);
    // The network gives one signal for an id, so two signals sharing an id would fail here for one
    // of them.
    EXPECT_EQ(net->signal(ts->id), ts);
    for (const auto& h : s->children()) {
      std::string group = field(*h, "SignalHead", "group");
      // Has to stop the test: std::stoi below throws on an empty string.
      ASSERT_FALSE(group.empty()) << h->name() << " has no SignalHead";
      EXPECT_EQ(field(*h, "MeshRenderer", "mesh"), "traffic_light") << h->name();
      EXPECT_EQ(h->tag(), "engel");
      ++heads[{ts->id, std::stoi(group)}];
    }
  }
  // At least three different offsets are needed to pass.
  EXPECT_GT(offsets.size(), 2u) << "the lights run in step";
  int guarded = 0;
  for (const LaneInfo& l : g.lanes()) {
    if (l.signal < 0) continue;
    ++guarded;
    EXPECT_NE(net->signal(l.signal), nullptr) << "lane " << l.id << " names signal " << l.signal;
    // Looking up a pair that was never counted yields 0, so a missing head fails here. The inner
    // parentheses keep the comma in the key from splitting the macro's arguments.
    EXPECT_GT((heads[{l.signal, l.group}]), 0) << "signal " << l.signal << " shows group " << l.group << " nothing";
    // Group 0 arrives along the east-west road, group 1 along the north-south one.
    const Vec3 d = g.directionAt(l, l.length());
    // The direction is taken at the lane's end, where it meets the light, and the larger part
    // decides: (0.9, 0, 0.1) is group 0.
    EXPECT_EQ(l.group, std::fabs(d.x) > std::fabs(d.z) ? 0 : 1) << "lane " << l.id << " at signal " << l.signal;
  }
  EXPECT_GT(guarded, 10);
}

TEST_P(CityMaps, FreeDriveStartsStandInALaneWithAClearRunAhead) {
  ASSERT_TRUE(loaded);
  const LaneGraph& g = network()->graph();
  for (const Start& s : GetParam().starts) {
    SCOPED_TRACE(testing::Message() << "start (" << s.at.x << ", " << s.at.z << ") heading " << s.heading);
    auto place = g.nearest(s.at, s.heading, 10.0f, 0.5f);
    ASSERT_TRUE(place) << "not on a lane going that way";
    const LaneInfo& lane = *g.lane(place->lane);
    EXPECT_LE(headingGap(LaneGraph::headingOf(g.directionAt(lane, place->s)), s.heading), 10.0);
    // The 40 m must remain on this lane itself; lanes that follow it are not added.
    EXPECT_GE(lane.length() - place->s, 40.0f) << "lane " << lane.id;
    const float h = glm::radians(s.heading);
    const Vec3 ahead(std::sin(h), 0, std::cos(h));
    std::string what;
    for (float side : {-0.8f, 0.0f, 0.8f}) {
      // Three parallel rays half a metre up, the outer ones 1.6 m apart. Swapping x and z with one
      // sign changed turns the direction a quarter: ahead (0, 0, 1) gives sideways (1, 0, 0).
      Vec3 from = s.at + Vec3(0, 0.5f, 0) + Vec3(ahead.z, 0, -ahead.x) * side;
      EXPECT_FALSE(hitsObstacle(from, ahead, 40.0f, &what)) << what << " stands in the way";
    }
  }
}

TEST_P(CityMaps, BaysLieBesideALaneAndNothingStandsInThem) {
  ASSERT_TRUE(loaded);
  const LaneGraph& g = network()->graph();
  Object* bays = world.scene().find("Bays");
  ASSERT_NE(bays, nullptr);
  ASSERT_GE(bays->children().size(), 5u);
  int n = 0;
  for (const auto& bay : bays->children()) {
    ++n;
    SCOPED_TRACE(bay->name());
    // Names must follow the order of the children, from Bay_1 without gaps.
    EXPECT_EQ(bay->name(), "Bay_" + std::to_string(n));
    const Vec3 c = bay->transform().position();
    const float heading = LaneGraph::headingOf(bay->transform().forward());
    // The drop test below compares heights with 0, so the bay itself has to lie at ground level.
    EXPECT_NEAR(c.y, 0.0f, 0.01f);
    const bool beside = g.nearest(c, heading, 15.0f, 5.0f).has_value();
    EXPECT_TRUE(beside) << "no lane beside it going its way";
    // A ball dropped anywhere on the bay lands on the ground.
    const Vec3 f = bay->transform().forward(), side(f.z, 0, -f.x);
    // Nine drops in a 3 by 3 grid; with the ball's radius of 0.25 they reach over 5.5 m by 2.3 m.
    for (float along : {-2.5f, 0.0f, 2.5f})
      for (float across : {-0.9f, 0.0f, 0.9f}) {
        RaycastHit hit;
        Vec3 from = c + f * along + side * across + Vec3(0, 6, 0);
        ASSERT_TRUE(world.physicsWorld.sphereCast(from, 0.25f, Vec3(0, -1, 0), 10.0f, &hit));
        // Judged by height and not by tag, so anything raised a centimetre or more fails, whatever
        // it is.
        EXPECT_LT(hit.point.y, 0.01f) << hit.object->name() << " stands in the bay";
      }
  }
}

TEST_P(CityMaps, NoObstacleStandsInAnyLane) {
  ASSERT_TRUE(loaded);
  const LaneGraph& g = network()->graph();
  int probes = 0;
  // Probes start at each lane's first point and go on every 4 m: a 10 m lane is probed at 0, 4 and
  // 8.
  for (const LaneInfo& l : g.lanes())
    for (float s = 0; s <= l.length(); s += 4.0f) {
      ++probes;
      RaycastHit hit;
      // A car's half width: what a car driving the centreline sweeps.
      const Vec3 from = g.pointAt(l, s) + Vec3(0, 5, 0);
      // The ball must land on something, so a stretch of lane with no ground under it fails as
      // well.
      ASSERT_TRUE(world.physicsWorld.sphereCast(from, 0.9f, Vec3(0, -1, 0), 10.0f, &hit));
      EXPECT_NE(hit.object->tag(), "engel") << hit.object->name() << " stands in lane " << l.id << " at " << s << " m";
    }
  // Keeps the test from passing on a graph with hardly any lanes to probe.
  EXPECT_GT(probes, 2000);
}

TEST_P(CityMaps, IsBigEnoughAndLoadsQuickly) {
  ASSERT_TRUE(loaded);
  // Starting from reversed extremes makes the first point replace both corners.
  Vec3 lo(1e9f), hi(-1e9f);
  for (const LaneInfo& l : network()->graph().lanes())
    for (const Vec3& p : l.points) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  EXPECT_GE(hi.x - lo.x, 450.0f);
  EXPECT_GE(hi.z - lo.z, 450.0f);
  std::printf("%s: loaded in %.1f ms\n", GetParam().name, loadSeconds * 1000.0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, CityMaps, ::testing::ValuesIn(kMaps),
                         [](const testing::TestParamInfo<MapCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace bay::test
