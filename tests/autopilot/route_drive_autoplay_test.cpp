// The city autopilot's driver with the real car, physics and traffic on the fixture city: at a
// give-way T it keeps the main road, yet waits at the line while a side-road car it meets is
// still turning through the junction, and then drives on without touching it; and the side-road
// car, for its part, waits for the player's car coming through.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "autopilot/route_drive.h"
#include "controls/vehicle_input.h"
#include "game/traffic/traffic_world.h"
#include "modes/shared/crash_detector.h"
#include "support/fresh_session.h"

namespace bay::test {
namespace {

int laneEndingAt(const TrafficNetwork& net, Vec3 p) {
  for (const LaneInfo& l : net.graph().lanes())
    if (l.junction < 0 && glm::length(l.points.back() - p) < 0.1f) return l.id;
  return -1;
}

TEST(RouteDriveAutoplay, WaitsForACarTurningAcrossItsJunctionThenDrivesOn) {
  GridCity city;
  const Vec3 t = city.node(0, 1);  // the T whose side road (from the east) gives way
  TrafficWorld probe;
  TrafficNetwork& net = probe.city(city);
  const int main = laneEndingAt(net, t + Vec3(-1.75f, 0, -city.box));  // northbound, through it
  const int side = laneEndingAt(net, t + Vec3(city.box, 0, -1.75f));   // westbound, giving way
  ASSERT_GE(main, 0);
  ASSERT_GE(side, 0);
  // The main road's straight on, and every side-road turn that crosses or merges with it.
  const LaneInfo& in = *net.graph().lane(main);
  int straight = -1;
  for (int n : in.next) {
    const LaneInfo& c = *net.graph().lane(n);
    if (std::abs(c.points.back().x - c.points.front().x) < 0.5f) straight = n;
  }
  ASSERT_GE(straight, 0);
  const int out = net.graph().lane(straight)->next.at(0);
  std::vector<int> rivals;
  for (int n : net.graph().lane(side)->next)
    if (net.conflicting(straight, n)) rivals.push_back(n);
  ASSERT_FALSE(rivals.empty());

  for (int rival : rivals) {
    SCOPED_TRACE("side-road connector " + std::to_string(rival));
    FreshSession run;  // no crash from the last drive
    TrafficWorld w;
    w.city(city);
    w.world.writeTemplate("cars/hatchback_physics", gameTemplate("cars/hatchback_physics"));
    // The player's car 14 m short of the line at rest; the side-road car just into its turn.
    const Vec3 line = in.points.back();
    Object* car =
        w.scene().instantiate(Template{"cars/hatchback_physics"}, line + Vec3(0, 0.05f, -14.0f), headingRotation(0.0f));
    ASSERT_NE(car, nullptr);
    car->setName("Car_0");
    car->setTag("Player");
    car->addComponent<CrashDetector>();
    car->addComponent<VehicleInput>();  // the pedals and wheel the driver writes, as in the game
    w.seconds(0.1f);
    TrafficCar& other = w.car(rival, 0.5f, 3.0f);

    bool waited = false, enteredWhileTurning = false;
    RouteGoal goal;
    goal.lanes = {main, straight, out};
    const float goalZ = net.graph().pointAt(*net.graph().lane(out), 30.0f).z;
    goal.verdict = [&]() -> std::string {
      if (session.results.crashed) return "lost (crash)";
      const Vec3 p = car->transform().position();
      const float front = p.z + 2.1f;
      const bool turning = other.laneId() == rival;
      if (turning && front > line.z + 0.5f) enteredWhileTurning = true;
      if (turning && front > line.z - 3.0f && car->getComponent<Rigidbody>()->velocity().z < 0.3f) waited = true;
      return p.z > goalZ ? "won" : "";
    };
    const RouteDrive d = driveRoute(*w.world.engine, goal, 40.0);
    EXPECT_EQ(d.result, "won");
    EXPECT_TRUE(waited) << "it reached the line while the other car was turning, and stopped there";
    EXPECT_FALSE(enteredWhileTurning);
    EXPECT_GT(d.metres, 40.0);
  }
}

TEST(RouteDriveAutoplay, ASideRoadCarWaitsForThePlayersCarComingThrough) {
  GridCity city;
  const Vec3 t = city.node(0, 1);
  int waitedFor = 0;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    TrafficWorld w;
    TrafficNetwork& net = w.city(city);
    w.world.writeTemplate("cars/hatchback_physics", gameTemplate("cars/hatchback_physics"));
    const int main = laneEndingAt(net, t + Vec3(-1.75f, 0, -city.box));
    const int side = laneEndingAt(net, t + Vec3(city.box, 0, -1.75f));
    const LaneInfo& in = *net.graph().lane(main);
    int straight = -1;
    for (int n : in.next)
      if (std::abs(net.graph().lane(n)->points.back().x - net.graph().lane(n)->points.front().x) < 0.5f) straight = n;
    ASSERT_GE(straight, 0);
    // The player's car coasting up the main road at 10 m/s, 45 m from the T; the side-road car
    // 30 m from its line at 8 m/s: both would reach the junction together.
    const Vec3 line = in.points.back();
    Object* car =
        w.scene().instantiate(Template{"cars/hatchback_physics"}, line + Vec3(0, 0.05f, -45.0f), headingRotation(0.0f));
    ASSERT_NE(car, nullptr);
    car->setTag("Player");
    w.seconds(0.1f);
    car->getComponent<Rigidbody>()->setVelocity({0, 0, 10.0f});
    const float sideLength = net.graph().lane(side)->length();
    TrafficCar& other = w.car(side, sideLength - 30.0f, 8.0f, 0, seed);
    const int turn = net.laneAt(other.nextLaneIndex()).id;
    if (!net.conflicting(straight, turn)) continue;
    ++waitedFor;
    bool cutIn = false;
    for (int i = 0; i < 500 && car->transform().position().z < line.z + 2.0f * city.box + 4.0f; ++i) {
      w.seconds(0.02f);
      // On its turn while the player's car has yet to clear the box: it did not give way.
      if (other.laneId() == turn) cutIn = true;
    }
    EXPECT_FALSE(cutIn) << "seed " << seed << ": the side-road car turned in front of the player's car";
    w.seconds(8.0f);
    EXPECT_NE(other.laneId(), side) << "seed " << seed << ": it goes once the player's car has passed";
  }
  EXPECT_GT(waitedFor, 0);
}

}  // namespace
}  // namespace bay::test
