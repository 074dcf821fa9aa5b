/*
 * Checks the lane graph and the signal timing on numbers small enough to work out by hand. The
 * lane tests each build the same three-lane graph, then measure along a lane, look up the lane
 * nearest to a point and heading, or ask for a route between two lane ids. The timing test needs
 * no graph: it asks one cycle for its colours at chosen seconds, then again with an offset.
 */
#include "traffic/lane_graph.h"

#include <gtest/gtest.h>

#include "traffic/signal_phase.h"

namespace bay {
namespace {

// Two roads meeting at a corner: 1 runs north to the corner, 2 east from it; 3 is a detour.
LaneGraph corner() {
  LaneGraph g;
  g.add({1, {{0, 0, 0}, {0, 0, 50}}, {}, 10.0f, {2, 3}});
  g.add({2, {{0, 0, 50}, {50, 0, 50}}, {}, 10.0f, {}});
  g.add({3, {{0, 0, 50}, {0, 0, 200}, {50, 0, 200}, {50, 0, 50}}, {}, 10.0f, {2}});
  return g;
}

TEST(LaneGraph, MeasuresAndSamplesAlongLanes) {
  LaneGraph g = corner();
  const LaneInfo& l3 = *g.lane(3);
  EXPECT_FLOAT_EQ(l3.length(), 150.0f + 50.0f + 150.0f);
  // The first leg is 150 m, so 175 lies 25 m into the eastward one. A negative distance is held at
  // the lane's start.
  EXPECT_EQ(g.pointAt(l3, 175.0f), Vec3(25, 0, 200));
  EXPECT_EQ(g.pointAt(l3, -5.0f), Vec3(0, 0, 50));
  EXPECT_EQ(g.directionAt(l3, 175.0f), Vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(LaneGraph::headingOf({1, 0, 0}), 90.0f);
}

TEST(LaneGraph, NearestHonoursHeadingAndSide) {
  LaneGraph g = corner();
  auto p = g.nearest({1.0f, 0, 20}, 0.0f);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->lane, 1);
  EXPECT_FLOAT_EQ(p->s, 20.0f);
  EXPECT_FLOAT_EQ(p->offset, 1.0f);                // +X is left at heading 0
  EXPECT_FALSE(g.nearest({1.0f, 0, 20}, 180.0f));  // facing against the lane
  EXPECT_FALSE(g.nearest({20.0f, 0, 20}, 0.0f));   // too far from any lane
}

TEST(LaneGraph, RoutesByShortestDrive) {
  LaneGraph g = corner();
  // Lane 3 also leads to 2 but adds 350 m, so the direct way wins. An empty route answers both an
  // unreachable lane and an unknown id.
  EXPECT_EQ(g.route(1, 2), (std::vector<int>{1, 2}));
  EXPECT_EQ(g.route(3, 2), (std::vector<int>{3, 2}));
  EXPECT_TRUE(g.route(2, 1).empty());
  EXPECT_TRUE(g.route(1, 99).empty());
}

TEST(SignalTiming, GroupsTakeTurnsThroughTheCycle) {
  // Each group gets 10 + 3 + 2 = 15 s, group 1 second. A time of -1 wraps round to 29, where both
  // are red.
  SignalTiming t{0.0f, 10.0f, 3.0f, 2.0f};  // cycle 30 s
  struct Case {
    double at;
    SignalColour group0, group1;
  } cases[] = {
      {0.0, SignalColour::green, SignalColour::red},  {9.9, SignalColour::green, SignalColour::red},
      {11.0, SignalColour::amber, SignalColour::red}, {14.0, SignalColour::red, SignalColour::red},
      {15.0, SignalColour::red, SignalColour::green}, {26.0, SignalColour::red, SignalColour::amber},
      {29.0, SignalColour::red, SignalColour::red},   {30.0, SignalColour::green, SignalColour::red},
      {-1.0, SignalColour::red, SignalColour::red},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(t.colourAt(0, c.at), c.group0) << c.at;
    EXPECT_EQ(t.colourAt(1, c.at), c.group1) << c.at;
  }
  t.offset = 15.0f;
  EXPECT_EQ(t.colourAt(1, 0.0), SignalColour::green);
  EXPECT_EQ(t.colourAt(0, 0.0), SignalColour::red);
  EXPECT_EQ(t.colourAt(0, 15.0), SignalColour::green);
}

}  // namespace
}  // namespace bay
