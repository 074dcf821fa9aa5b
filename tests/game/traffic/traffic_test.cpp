// Traffic on the fixture city with the real physics: cars keep apart, stop for red, give way,
// brake for the player's car, and are what the player's crash detector hears.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/access.h"
#include "modes/shared/crash_detector.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "support/fresh_session.h"
#include "support/shipped_content.h"
#include "traffic/red_light_switch.h"
#include "traffic/signal_head.h"
#include "traffic/traffic_car_look.h"
#include "traffic/traffic_horn.h"
#include "traffic/traffic_signal.h"
#include "traffic_world.h"

namespace bay::test {
namespace {

// Two cars' bodies (rectangles on the ground) overlap, less a margin.
bool overlap(const TrafficCar& a, const TrafficCar& b, float margin = 0.05f) {
  // A rectangle as its centre, two unit axes and the half size along each: index 0 runs along the
  // car, index 1 across it. The Vec2s hold world x and z.
  struct Box {
    Vec2 c, axis[2];
    float half[2];
  };
  auto boxOf = [&](const TrafficCar& t) {
    const float h = glm::radians(t.headingDeg());
    // Heading 0 faces +Z and 90 faces +X, hence sine for x and cosine for z.
    const Vec2 f(std::sin(h), std::cos(h));
    // The margin comes off every side of both cars, so at the default 0.05 two bodies side by side
    // must sink more than 10 cm into each other before it counts.
    return Box{{t.position().x, t.position().z}, {f, {f.y, -f.x}}, {t.length * 0.5f - margin, t.width * 0.5f - margin}};
  };
  const Box A = boxOf(a), B = boxOf(b);
  // Two rectangles are apart exactly when a gap shows along one of their own axes, so trying the
  // two axes of each car is enough.
  for (const Box* box : {&A, &B})
    for (const Vec2& axis : box->axis) {
      // How far a box reaches from its centre along the axis: both half sizes, each weighted by
      // how much its side points that way.
      auto extent = [&](const Box& x) {
        return x.half[0] * std::abs(glm::dot(x.axis[0], axis)) + x.half[1] * std::abs(glm::dot(x.axis[1], axis));
      };
      if (std::abs(glm::dot(B.c - A.c, axis)) > extent(A) + extent(B)) return false;
    }
  return true;
}

// Watches every car after each step: overlaps, and fronts crossing a stop line showing red.
class TrafficWatch : public Component {
public:
  static void describe(Describe<TrafficWatch>&) {}
  // Compares each car with its state one step earlier, so the counters describe changes between
  // steps. An overlap or a wait that lasts several steps is counted in each of them.
  void onFixedStep() override {
    TrafficNetwork* net = scene().findComponent<TrafficNetwork>();
    const auto& cars = net->cars();
    // Starting at i + 1 takes each pair once and never a car with itself: 276 pairs for 24 cars.
    for (std::size_t i = 0; i < cars.size(); ++i)
      for (std::size_t j = i + 1; j < cars.size(); ++j)
        if (overlap(*cars[i], *cars[j])) ++overlaps;
    for (const TrafficCar* c : cars) {
      Seen now{c->laneIndex(), frontToLine(*net, *c), c->position()};
      auto it = seen.find(c);
      // A car that moved 2 m or more in one step was put elsewhere, not driven, so the jump adds
      // no distance and no crossing.
      if (it != seen.end() && glm::length(now.at - it->second.at) < 2.0f) {
        const Seen& before = it->second;
        // The lane of the step before is the one whose line, light and yield flag matter; after
        // the crossing the car may already be on a connector.
        const LaneInfo& was = net->laneAt(before.lane);
        distance += glm::length(now.at - before.at);
        // The front was short of the line and now is on or past it, or the car has left the lane.
        // As the next step starts with a front no longer above 0, one passage counts once.
        const bool crossed = before.front > 0.0f && (now.lane != before.lane || now.front <= 0.0f);
        if (was.signal >= 0 && crossed) {
          ++crossings;
          if (net->colourFor(was) == SignalColour::red) ++redRuns;
        }
        // Counted when the car changes lane, not when its front passes the line, so a car that has
        // only nosed over the line is not yet an entry.
        if (was.yield && now.lane != before.lane) ++yieldEntries;
        if (was.signal >= 0 && c->speed() < 0.05f && now.front < 2.0f && net->colourFor(was) == SignalColour::red)
          ++redWaits;
      }
      // Stored after a jump as well, so the next step is compared with the new place.
      seen[c] = now;
    }
  }
  // Metres from the front bumper to the lane's end, negative once past it. `along` is the car's
  // centre, hence the half length: on a 72 m lane, a 4 m car at 60 has 10 m left, and at 71 it is
  // 1 m over.
  static float frontToLine(const TrafficNetwork& net, const TrafficCar& c) {
    return net.laneAt(c.laneIndex()).length() - c.along() - c.length * 0.5f;
  }
  struct Seen {
    int lane;
    float front;
    Vec3 at;
  };
  // Keyed by the car's address, which holds as long as the spawner reuses its cars instead of
  // freeing them.
  std::map<const TrafficCar*, Seen> seen;
  int overlaps = 0, redRuns = 0, crossings = 0, redWaits = 0, yieldEntries = 0;
  double distance = 0.0;
};

// The watch has to be registered beside the game's own components before a world can add it to an
// object.
void withWatch(Registry& r) {
  registerGame(r);
  r.component<TrafficWatch>("TrafficWatch");
}

TrafficSpawner& spawner(TrafficWorld& w, int seed, int density = 24) {
  Object* o = w.scene().createObject("spawner");
  // Kept inactive until seed and density are set, so the spawner does not start with its defaults.
  o->setActive(false);
  auto* s = o->addComponent<TrafficSpawner>();
  s->seed = seed;
  s->density = density;
  o->setActive(true);
  return *s;
}

// Ten minutes of the default density round the player's car, watched: every car still driving,
// no two ever overlapping, none passing a red stop line.
const TrafficWatch* tenMinutesOfTraffic(TrafficWorld& w, int seed) {
  TrafficSpawner& s = spawner(w, seed);
  auto* watch = w.scene().createObject("Watch")->addComponent<TrafficWatch>();
  w.seconds(600.0f, 0.1f);
  int active = 0;
  // The cars are counted at the end, so traffic that had thinned out would fail the 24, which is
  // the density `spawner` uses unless told otherwise.
  for (const TrafficCar* c : s.cars()) active += c->isActiveAndEnabled() ? 1 : 0;
  EXPECT_EQ(active, 24);
  EXPECT_EQ(watch->overlaps, 0);
  EXPECT_EQ(watch->redRuns, 0);
  return watch;
}

TEST(Traffic, TenMinutesOfCityTrafficNeverOverlapsOrRunsARed) {
  TrafficWorld w(&withWatch);
  w.city();
  // The player's car parked off the road in the middle of the city: the traffic centres on it.
  w.playerBox({135, 0, 45}, 0.0f, 0.0f);
  const TrafficWatch* watch = tenMinutesOfTraffic(w, 11);
  // And it is traffic, not a car park: cars drive through the lights, wait at red, take the T.
  EXPECT_GT(watch->crossings, 400);
  EXPECT_GT(watch->redWaits, 1000);
  EXPECT_GT(watch->yieldEntries, 10);
  // An average of 4 m/s for each of the 24 cars over 600 s, 57.6 km in all. Without such lower
  // limits, cars that all stood still would pass the overlap and red light checks.
  EXPECT_GT(watch->distance, 24 * 600 * 4.0);
  std::printf(
      "city traffic over 600 s: %d stop-line crossings, %d car-steps waiting at red, %d entries from the "
      "yield lane, %.0f km driven\n",
      watch->crossings, watch->redWaits, watch->yieldEntries, watch->distance / 1000.0);
}

// The same on the shipped city maps, the traffic round the player's car parked in a bay near
// the middle of each.
void tenMinutesOnTheShippedCity(const char* map) {
  TrafficWorld w(&withWatch);
  w.world.writeTemplate(std::string("city/") + map, readShippedContent("templates/city/" + std::string(map) + ".json"));
  // The scene holds nothing but the map, so the player's car and the traffic are added by the
  // test.
  w.world.writeScene("city", std::string(R"({"objects": [{"template": "city/)") + map + R"("}]})");
  ASSERT_TRUE(w.world.engine->loadScene("city"));
  Object* bays = w.scene().find(std::string(map == std::string("map_0") ? "Map_0" : "Map_1") + "/Bays");
  // An empty list would make the index on the next line run past its end, so this has to stop the
  // test.
  ASSERT_TRUE(bays && !bays->children().empty());
  // The bay halfway through the list, for example number 20 of 40.
  const Object& bay = *bays->children()[bays->children().size() / 2];
  w.playerBox(bay.transform().position(), bay.transform().eulerAngles().y, 0.0f);
  const TrafficWatch* watch = tenMinutesOfTraffic(w, 5);
  EXPECT_GT(watch->crossings, 100);
  EXPECT_GT(watch->distance, 24 * 600 * 3.0);
  std::printf("%s traffic over 600 s: %d stop-line crossings, %.0f km driven\n", map, watch->crossings,
              watch->distance / 1000.0);
}

TEST(Traffic, TenMinutesOnTheFirstCityNeverOverlapOrRunARed) { tenMinutesOnTheShippedCity("map_0"); }
TEST(Traffic, TenMinutesOnTheSecondCityNeverOverlapOrRunARed) { tenMinutesOnTheShippedCity("map_1"); }

TEST(Traffic, ConnectorsOfAJunctionConflictWhenTheirPathsMeet) {
  TrafficWorld w;
  TrafficNetwork& net = w.city();
  // The four-way junction at (90, 90): find its connectors by where they start and end.
  auto connector = [&](Vec3 from, Vec3 to) {
    for (const LaneInfo& l : net.graph().lanes())
      if (l.junction >= 0 && glm::length(l.points.front() - from) < 0.1f && glm::length(l.points.back() - to) < 0.1f)
        return l.id;
    return -1;
  };
  const Vec3 c(90, 0, 90);
  // The fixture's distance from centre to stop line, and half a lane. Northbound traffic keeps to
  // the smaller x, so its straight runs from (88.25, 81) to (88.25, 99) in x and z.
  const float b = 9.0f, h = 1.75f;
  const int northStraight = connector(c + Vec3(-h, 0, -b), c + Vec3(-h, 0, b));
  const int southStraight = connector(c + Vec3(h, 0, b), c + Vec3(h, 0, -b));
  const int eastStraight = connector(c + Vec3(-b, 0, h), c + Vec3(b, 0, h));
  // Right of north is -X on this map, so the right turn leaves by the west arm and the left turn
  // by the east arm.
  const int northRight = connector(c + Vec3(-h, 0, -b), c + Vec3(-b, 0, -h));
  const int northLeft = connector(c + Vec3(-h, 0, -b), c + Vec3(b, 0, h));
  const int southLeft = connector(c + Vec3(h, 0, b), c + Vec3(-b, 0, -h));
  const int eastRight = connector(c + Vec3(-b, 0, h), c + Vec3(h, 0, b + 0.0f));
  // A connector that was not found is -1, and asking about it would say nothing about the paths.
  for (int id : {northStraight, southStraight, eastStraight, northRight, northLeft, southLeft}) ASSERT_GE(id, 0);
  struct Case {
    int a, b;
    bool conflict;
    const char* why;
  } cases[] = {
      {northStraight, eastStraight, true, "crossing straights"},
      {northStraight, southStraight, false, "opposite straights, side by side"},
      {northLeft, southStraight, true, "a left turn across the oncoming lane"},
      {northLeft, eastStraight, true, "a left turn into the crossing traffic's path"},
      {southLeft, northRight, true, "two turns into the same lane"},
      {northRight, southStraight, false, "a right turn keeps to its corner"},
      {northStraight, northLeft, false, "from the same stop line: they follow each other"},
  };
  for (const Case& k : cases) EXPECT_EQ(net.conflicting(k.a, k.b), k.conflict) << k.why;
  (void)eastRight;
  // Turns from one stop line run side by side for a while before they part.
  const auto& sib = net.topology(net.indexOf(northStraight)).siblings;
  ASSERT_EQ(sib.size(), 2u);
  for (const auto& [lane, along] : sib) EXPECT_GT(along, 1.0f);
}

TEST(Traffic, ACarStopsBehindThePlayersCarInItsPathAndPassesOneBeside) {
  struct Case {
    const char* what;
    // The lane's centre is x = 0 and the next lane's is 3.5, so 1.7 puts the player's car about on
    // the line between them.
    Vec3 at;
    float heading;
    bool stops;
  } cases[] = {
      {"stopped in the lane", {0, 0, 120}, 0.0f, true},
      {"across the lane", {0.6f, 0, 120}, 90.0f, true},
      {"half in the lane", {1.7f, 0, 120}, 0.0f, true},
      {"in the next lane", {3.5f, 0, 120}, 0.0f, false},
  };
  for (const Case& c : cases) {
    TrafficWorld w;
    w.road({0, 0, 0}, {0, 0, 400});
    Object& player = w.playerBox(c.at, c.heading);
    TrafficCar& car = w.car(1, 20.0f, 12.0f);
    bool touched = false;
    // 1500 steps of 0.02 s are 30 s, time enough for the car to brake behind the player at z = 120
    // or to pass z = 200.
    for (int i = 0; i < 1500; ++i) {
      w.seconds(0.02f);
      // Tells a car that ended at a fair distance from one that came too close first: its front
      // must never get within 0.9 m of the player's centre. The bound on x leaves out the player
      // in the next lane, who may be passed.
      if (car.position().z + car.length / 2 > player.transform().position().z - 2.0f &&
          std::abs(player.transform().position().x) < 2.6f && car.position().z < player.transform().position().z)
        touched = touched || car.position().z + car.length / 2 > player.transform().position().z - 0.9f;
    }
    if (c.stops) {
      EXPECT_LT(car.speed(), 0.05f) << c.what;
      // From the car's front to the player's centre, not to its bumper, so the limits below
      // include part of the player's own body.
      const float gap = player.transform().position().z - car.position().z - car.length / 2;
      EXPECT_GT(gap, 1.0f) << c.what;  // the player's nearest corner is ~1-2 m behind its centre
      EXPECT_LT(gap, 8.0f) << c.what;
      EXPECT_FALSE(touched) << c.what;
      EXPECT_LT(glm::length(player.getComponent<Rigidbody>()->velocity()), 0.05f) << c.what << ": never pushed";
    } else {
      EXPECT_GT(car.position().z, 200.0f) << c.what;
    }
  }
}

TEST(Traffic, ACarPullsAwayWhenThePlayerLeavesAndKeepsATimeGapBehindACar) {
  TrafficWorld w;
  w.road({0, 0, 0}, {0, 0, 1000});
  TrafficCar& leader = w.car(1, 60.0f, 6.0f);
  leader.speedFactor = 0.5f;  // 6 m/s
  // Starts 50 m behind and twice as fast, so it has to catch up and settle well within the 60 s.
  TrafficCar& follower = w.car(1, 10.0f, 12.0f);
  w.seconds(60.0f);
  EXPECT_NEAR(leader.speed(), 6.0f, 0.2f);
  EXPECT_NEAR(follower.speed(), leader.speed(), 0.3f);
  // Positions are centres, so half of each length comes off to leave the space between the
  // bumpers.
  const float gap = leader.along() - follower.along() - (leader.length + follower.length) / 2;
  // Standstill gap plus about the time gap at 6 m/s.
  EXPECT_GT(gap, 2.0f + 6.0f * 1.0f);
  // Between 2 + 6 * 1.0 = 8 m and 2 + 6 * 1.8 = 12.8 m. A gap fixed at the standstill distance
  // would fail the lower limit.
  EXPECT_LT(gap, 2.0f + 6.0f * 1.8f);
}

TEST(Traffic, RammedByThePlayerACarRaisesTheCrashAndStaysStopped) {
  struct Case {
    // The same collision in both cases: free driving must not record a crash, while the car that
    // was hit has to stop either way.
    bool free;
    bool crash;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    // A new session for each case, or the crash of the first would still be set in the second.
    FreshSession run;
    session.mode = c.free ? GameMode::Free : GameMode::None;
    TrafficWorld w;
    w.road({0, 0, 0}, {0, 0, 600}, 8.0f);
    w.world.writeTemplate("cars/hatchback_physics", gameTemplate("cars/hatchback_physics"));
    TrafficCar& car = w.car(1, 100.0f, 0.0f);
    // The player's car comes in from the side at 8 m/s, across the car's path.
    Object* player =
        w.scene().instantiate(Template{"cars/hatchback_physics"}, {12.0f, 0.05f, 100.5f}, headingRotation(-90.0f));
    ASSERT_NE(player, nullptr);
    player->addComponent<CrashDetector>();
    w.seconds(0.1f);
    // Given only after the car has had 0.1 s in the scene. From 12 m to the side at 8 m/s it
    // arrives within 1.5 s, inside the 2 s that follow.
    player->getComponent<Rigidbody>()->setVelocity({-8.0f, 0, 0});
    w.seconds(2.0f);
    EXPECT_EQ(session.results.crashed, c.crash) << "free " << c.free;
    EXPECT_LT(car.speed(), 0.05f);
  }
}

TEST(Traffic, ARammedCarWaitsAFewSecondsThenDrivesOn) {
  TrafficWorld w;
  w.road({0, 0, 0}, {0, 0, 600});
  TrafficCar& car = w.car(1, 50.0f, 10.0f);
  w.seconds(1.0f);
  // Called directly, without a collision, so only the pause itself is tested.
  car.rammed();
  w.seconds(0.1f);
  EXPECT_EQ(car.speed(), 0.0f);
  const float at = car.along();
  // With the 0.1 s above, this ends 0.4 s before the pause does, and the car must not have moved
  // at all.
  w.seconds(car.rammedPause - 0.5f);
  EXPECT_EQ(car.along(), at);
  // About 3.6 s of these come after the pause, enough to pull away and cover more than 5 m.
  w.seconds(4.0f);
  EXPECT_GT(car.along(), at + 5.0f);
}

TEST(Traffic, SameSeedSameTraffic) {
  // Builds everything anew and returns where the cars stand after a minute, so nothing but the
  // seed can differ between runs.
  auto run = [](int seed) {
    TrafficWorld w;
    w.city();
    w.playerBox({135, 0, 45}, 0.0f, 0.0f);
    TrafficSpawner& s = spawner(w, seed);
    w.seconds(60.0f, 0.1f);
    std::vector<Vec3> at;
    for (const TrafficCar* c : s.cars()) at.push_back(c->position());
    return at;
  };
  const auto a = run(5), b = run(5), c = run(6);
  // Guards the comparison below, which two empty lists would also pass.
  ASSERT_EQ(a.size(), 24u);
  // Exact equality on purpose: the same seed has to give the same positions to the last bit.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(Traffic, TheSeedFromTheGamesRandomNumbersRepeatsToo) {
  auto run = [](std::uint64_t gameSeed) {
    TrafficWorld w;
    // Seeded before the city and the spawner exist. The spawner gets 0 for its own seed, and the
    // traffic then has to follow the engine's random numbers.
    w.world.engine->random().seed(gameSeed);
    w.city();
    w.playerBox({135, 0, 45}, 0.0f, 0.0f);
    TrafficSpawner& s = spawner(w, 0);
    w.seconds(20.0f, 0.1f);
    std::vector<Vec3> at;
    for (const TrafficCar* c : s.cars()) at.push_back(c->position());
    return at;
  };
  EXPECT_EQ(run(2), run(2));
  EXPECT_NE(run(2), run(3));
}

TEST(Traffic, OnlyTheNearestFewCarsAreHeard) {
  TrafficWorld w;
  w.city();
  Object& player = w.playerBox({91.75f, 0, 40}, 0.0f, 0.0f);
  Object* cam = w.scene().createObject("cam");
  cam->addComponent<Camera>();
  cam->transform().place(player.transform().position() + Vec3(0, 3, -7), 0.0f);
  TrafficSpawner& s = spawner(w, 2);
  // Adds up the voices over the whole minute; without it, traffic that made no sound would satisfy
  // the limits in the loop.
  int heardAtAll = 0;
  for (int i = 0; i < 60; ++i) {
    w.seconds(1.0f, 0.1f);
    std::vector<std::pair<float, bool>> byDistance;
    for (const TrafficCar* c : s.cars()) {
      if (!c->isActiveAndEnabled()) continue;
      const bool playing = c->object().getComponent<AudioSource>()->isPlaying();
      byDistance.push_back({glm::length(c->position() - cam->transform().position()), playing});
    }
    // Sorted from nearest to farthest from the camera, so a car's place in the list is its rank
    // for being heard.
    std::sort(byDistance.begin(), byDistance.end());
    int playing = 0;
    for (std::size_t k = 0; k < byDistance.size(); ++k) {
      playing += byDistance[k].second ? 1 : 0;
      // Cars move between the spawner's looks: allow the order to change by one place.
      if (byDistance[k].second) {
        // Ranks count from 0, so with 4 voices the ranks 0 to 4 may sound: the nearest four and
        // one that has just been overtaken.
        EXPECT_LT(int(k), s.voices + 1);
      }
    }
    EXPECT_LE(playing, s.voices);
    heardAtAll += playing;
  }
  EXPECT_GT(heardAtAll, 0);
}

TEST(Traffic, TheHornMakesASlowingCarAheadBrakeBriefly) {
  struct Case {
    const char* what;
    bool slowing;  // the car ahead is braking for a stop
    float ahead;   // m from the player to it
    bool brakes;
  } cases[] = {
      {"slowing, 15 m ahead", true, 15.0f, true},
      {"slowing, 40 m ahead", true, 40.0f, false},
      {"cruising, 15 m ahead", false, 15.0f, false},
  };
  for (const Case& c : cases) {
    TrafficWorld w;
    // The short road makes the car brake for its end: after 2 s at about 10 m/s it is near 120 m,
    // with some 40 m left. On the long road it just cruises.
    w.road({0, 0, 0}, {0, 0, c.slowing ? 160.0f : 2000.0f});
    TrafficCar& car = w.car(1, 100.0f, 10.0f);
    w.seconds(2.0f);
    Object& player = w.playerBox(car.position() - Vec3(0, 0, c.ahead), 0.0f, 0.0f);
    // Density 0 asks for no further cars, so the one under test stays the car ahead of the player.
    spawner(w, 1, 0);
    w.seconds(0.1f);
    const float before = car.acceleration();
    // Checks the setting before the horn sounds: the car must really be slowing, or really not,
    // for the result to mean anything.
    ASSERT_EQ(before < -0.3f, c.slowing) << c.what << ": " << before;
    // Counted up rather than set, since the number is static and carries over from one case to the
    // next.
    ++TrafficHorn::blasts;
    w.seconds(0.1f);
    EXPECT_EQ(car.acceleration() <= -3.5f, c.brakes) << c.what;
    w.seconds(1.5f);
    // 1.5 s later the hard braking must be over; the gentler slowing for the road's end may go on.
    EXPECT_GT(car.acceleration(), -3.5f) << c.what << ": only briefly";
    (void)player;
  }
}

TEST(Traffic, ASideRoadCarGivesWayToTheMainRoad) {
  // The T at the west edge (junction (0, 1)) gives way on its side road, coming from the east.
  TrafficWorld w;
  GridCity city;
  TrafficNetwork& net = w.city(city);
  // Looks at road lanes only, because a connector can end close to a stop line's position too.
  // Gives -1 if there is none.
  auto laneEndingAt = [&](Vec3 p) {
    for (const LaneInfo& l : net.graph().lanes())
      if (l.junction < 0 && glm::length(l.points.back() - p) < 0.1f) return l.id;
    return -1;
  };
  const Vec3 t = city.node(0, 1);
  const int side = laneEndingAt(t + Vec3(city.box, 0, -1.75f));   // westbound into the T
  const int main = laneEndingAt(t + Vec3(-1.75f, 0, -city.box));  // northbound through it
  ASSERT_GE(side, 0);
  ASSERT_GE(main, 0);
  // Checks the map first: the side road has to be the one that yields, or the runs below would
  // test nothing.
  ASSERT_TRUE(net.laneAt(net.indexOf(side)).yield);
  ASSERT_FALSE(net.laneAt(net.indexOf(main)).yield);
  // Both arrive together. Whichever turns they draw, where their paths meet the side road waits.
  int conflicting = 0;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    TrafficWorld w;
    // The ids found above are valid in this new world, as the same city numbers its lanes in the
    // same order.
    w.city(city);
    TrafficCar& mainCar = w.car(main, 30.0f, 10.0f, 0, seed);
    // Both lanes are 72 m long, so the side car starts with 32 m to go and the main car with 42.
    // With equal speeds the side car would be through first if it did not give way.
    TrafficCar& sideCar = w.car(side, 40.0f, 10.0f, 0, seed * 31);
    // The cars name their next lane by index while `conflicting` takes ids, hence the step through
    // `laneAt`.
    const bool meet = w.network->conflicting(w.network->laneAt(mainCar.nextLaneIndex()).id,
                                             w.network->laneAt(sideCar.nextLaneIndex()).id);
    conflicting += meet ? 1 : 0;
    bool mainThrough = false, sideThrough = false, sideFirst = false;
    for (int i = 0; i < 1500 && !sideThrough; ++i) {
      w.seconds(0.02f);
      // Updated before the side car is looked at, so if both enter in the same step the main road
      // counts as first.
      mainThrough = mainThrough || mainCar.laneId() != main;
      if (sideCar.laneId() != side && !sideThrough) {
        sideThrough = true;
        sideFirst = !mainThrough;
      }
    }
    EXPECT_TRUE(sideThrough) << "seed " << seed << ": it goes once the way is clear";
    if (meet) {
      EXPECT_FALSE(sideFirst) << "seed " << seed << ": the side road went first";
    }
  }
  // If no seed drew two paths that meet, the check on who goes first would never have run.
  EXPECT_GT(conflicting, 0);
}

TEST(Traffic, BrakeLightsLightWhileACarBrakesOrStands) {
  TrafficWorld w;
  w.road({0, 0, 0}, {0, 0, 140});
  TrafficCar& car = w.car(1, 10.0f, 6.0f);
  // Reads the glow of the tail light material, where red above 0.6 counts as lit.
  auto lit = [&] {
    const Color e =
        car.object().getComponent<MeshRenderer>()->material(kTrafficCarTaillightSlot).color(Material::kEmission);
    return e.r > 0.6f;
  };
  w.seconds(3.0f);  // pulling away towards the limit
  EXPECT_GT(car.acceleration(), 0.0f);
  EXPECT_FALSE(lit());
  bool litWhileBraking = false;
  for (int i = 0; i < 1000 && car.speed() > 0.0f; ++i) {
    w.seconds(0.02f);
    // Looks only at steps of clear braking, so light easing off near the limit does not matter.
    if (car.acceleration() < -1.0f) litWhileBraking = lit();
  }
  EXPECT_TRUE(litWhileBraking) << "braking for the road's end";
  w.seconds(2.0f);
  EXPECT_EQ(car.speed(), 0.0f);
  EXPECT_TRUE(lit()) << "standing";
}

TEST(Traffic, ACarGlidesAtAnyFrameRate) {
  // Frames and physics steps do not line up at these rates. A car shown only where the last step
  // left it would move unevenly from frame to frame.
  for (float fps : {60.0f, 144.0f, 45.0f, 30.0f}) {
    TrafficWorld w;
    w.road({0, 0, 0}, {0, 0, 2000});
    TrafficCar& car = w.car(1, 10.0f, 12.0f);
    car.speedFactor = 0.8f;  // 9.6 m/s, steady
    w.seconds(20.0f);
    float last = car.object().transform().position().z;
    for (int i = 0; i < int(fps); ++i) {
      w.world.frames(1, 1.0f / fps);
      const float z = car.object().transform().position().z;
      // Each frame has to move the car by its share within a tenth: at 9.6 m/s and 60 frames a
      // second, 16 cm give or take 1.6.
      EXPECT_NEAR(z - last, car.speed() / fps, 0.1f * car.speed() / fps) << fps << " fps, frame " << i;
      last = z;
    }
  }
}

TEST(Traffic, TheGKeySwitchesTheLaneGraphOverlay) {
  TrafficWorld w;
  TrafficNetwork& net = w.city();
  InputFeed keys(w.world.engine->input());
  for (bool expected : {true, false, true}) {
    keys.setKey(Key::G, true);
    w.world.frames(1);
    // Released before the next round, so each round is a new press. The three further frames show
    // that neither the release nor waiting switches the overlay back.
    keys.setKey(Key::G, false);
    w.world.frames(3);
    EXPECT_EQ(net.debugDraw, expected);
  }
}

TEST(Traffic, ASpawnerWithoutANetworkDoesNothing) {
  TrafficWorld w;
  w.playerBox({0, 0, 0}, 0.0f, 0.0f);
  // No road or city was built, so there is no network to find, and the spawner has to stay empty
  // without failing.
  TrafficSpawner& s = spawner(w, 3);
  w.seconds(2.0f);
  EXPECT_TRUE(s.cars().empty());
  EXPECT_EQ(s.network(), nullptr);
}

TEST(Traffic, CarsAppearOnlyOutOfTheCamerasViewAndClearOfOthers) {
  TrafficWorld w;
  w.city();
  Object& player = w.playerBox({91.75f, 0, 40}, 0.0f, 0.0f);
  // A camera behind the player, looking up the street.
  Object* cam = w.scene().createObject("cam");
  cam->addComponent<Camera>();
  cam->transform().place(player.transform().position() + Vec3(0, 3, -7), 0.0f);
  TrafficSpawner& s = spawner(w, 9);
  // Where each car was last seen active. An entry stays while the car is switched off, so its
  // return elsewhere is noticed.
  std::map<const TrafficCar*, Vec3> last;
  int appearances = 0;
  for (int i = 0; i < 90 * 10; ++i) {
    w.seconds(0.1f, 0.1f);
    for (const TrafficCar* c : s.cars()) {
      if (!c->isActiveAndEnabled()) continue;
      auto it = last.find(c);
      // New to the list, or more than 5 m from its last place. Driving cannot explain that: at 12
      // m/s a car covers 1.2 m between looks.
      if (it == last.end() || glm::length(it->second - c->position()) > 5.0f) {
        ++appearances;
        EXPECT_FALSE(s.inView(c->position()))
            << "a car appeared in view at " << c->position().x << ", " << c->position().z;
        EXPECT_GT(glm::length(c->position() - player.transform().position()), 25.0f);
      }
      last[c] = c->position();
    }
  }
  // At least the first placing of all 24 cars must have been seen, so the checks above did run.
  EXPECT_GE(appearances, 24);
}

TEST(SignalHead, LightsTheLampOfItsGroupsColour) {
  TrafficWorld w;
  GridCity c;
  c.green = 10.0f;
  c.amber = 3.0f;
  c.allRed = 2.0f;
  TrafficNetwork& net = w.city(c);
  w.seconds(0.1f);
  std::vector<SignalHead*> heads = w.scene().findComponents<SignalHead>();
  ASSERT_FALSE(heads.empty());
  // The two groups take turns, each with 10 + 3 + 2 s, so 30 looks one second apart go through a
  // full cycle.
  for (int t = 0; t < 30; ++t) {
    for (SignalHead* h : heads) {
      // The signal sits on the junction object, the parent of its heads.
      const TrafficSignal* sig = h->object().parent()->getComponent<TrafficSignal>();
      const SignalColour want = net.colourOf(sig->id, h->group);
      ASSERT_EQ(h->showing(), want);
      MeshRenderer* mr = h->object().getComponent<MeshRenderer>();
      // Material slots 2, 3 and 4 are the red, amber and green lamps.
      const int lit = want == SignalColour::red ? 2 : want == SignalColour::amber ? 3 : 4;
      for (int slot = 2; slot <= 4; ++slot) {
        const Color e = mr->material(std::size_t(slot)).color(Material::kEmission);
        // Checks the dark lamps as well as the lit one, so two lamps on together fail.
        EXPECT_EQ(e.r + e.g + e.b > 0.5f, slot == lit) << "slot " << slot << " at " << t << " s";
      }
    }
    w.seconds(1.0f);
  }
}

// Counts the player's car entering the zone it sits on.
class ZoneEntries : public Component {
public:
  static void describe(Describe<ZoneEntries>&) {}
  void onTriggerEnter(const Contact& c) override {
    if (c.other && c.other->compareTag("Player")) ++count;
  }
  int count = 0;
};

void withZone(Registry& r) {
  registerGame(r);
  r.component<ZoneEntries>("ZoneEntries");
}

TEST(RedLightSwitch, ArmsTheZoneOnlyOnRedAndNeverOverThePlayersCar) {
  TrafficWorld w(&withZone);
  GridCity c;
  TrafficNetwork& net = w.city(c);
  const int signal = c.junctionId(1, 1);
  Object* zone = w.scene().createObject("RedZone");
  // Inactive until the collider, signal and group are set, so the switch never runs with half its
  // settings.
  zone->setActive(false);
  // In the northbound lane (90 - 1.75), reaching from z = 68 to 72, short of the stop line at 81.
  // That arm belongs to group 0.
  zone->transform().setPosition({88.25f, 1, 70});
  auto* box = zone->addComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = Vec3(3.5f, 2, 4);
  auto* sw = zone->addComponent<RedLightSwitch>();
  sw->signal = signal;
  sw->group = 0;
  auto* entries = zone->addComponent<ZoneEntries>();
  zone->setActive(true);
  Object& player = w.playerBox({60, 0.0f, 20}, 0.0f);
  // Without gravity the car stays at the height it is teleported to, so its contact with the zone
  // depends on the test's moves alone.
  player.getComponent<Rigidbody>()->useGravity = false;

  // Away from the zone it follows the light exactly.
  for (int i = 0; i < 200; ++i) {
    // 200 looks are 40 s, longer than the cycle of 2 * (12 + 3 + 2) = 34 s, so every colour comes
    // up.
    w.seconds(0.2f);
    ASSERT_EQ(sw->armed(), net.colourOf(signal, 0) == SignalColour::red) << net.clock();
  }
  // Wait for green, drive in, stay while it turns red: the zone stays off until the car leaves.
  while (net.colourOf(signal, 0) != SignalColour::green) w.seconds(0.02f);
  player.getComponent<Rigidbody>()->teleport({88.25f, 0.2f, 70}, headingRotation(0));
  while (net.colourOf(signal, 0) != SignalColour::red) w.seconds(0.02f);
  // Well into the red with the car still inside: a zone that armed now would report an entry by a
  // car that came in on green.
  w.seconds(3.0f);
  EXPECT_FALSE(sw->armed());
  EXPECT_EQ(entries->count, 0);
  player.getComponent<Rigidbody>()->teleport({60, 0.2f, 20}, headingRotation(0));
  w.seconds(0.1f);
  EXPECT_TRUE(sw->armed());
  // Arming after the car has left must not count it afterwards.
  EXPECT_EQ(entries->count, 0);
  // Driving in on red is caught.
  player.getComponent<Rigidbody>()->teleport({88.25f, 0.2f, 70}, headingRotation(0));
  w.seconds(0.1f);
  // One entry gives exactly one count, although the car stays in the zone.
  EXPECT_EQ(entries->count, 1);
}

}  // namespace
}  // namespace bay::test
