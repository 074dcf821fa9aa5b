// The Park level checker: what its planner finds on small made-up layouts, how it reports broken
// level data, and that every shipped level can be won with 2 stars.
#include <gtest/gtest.h>

#include <string>

#include "planner/level_checker.h"
#include "planner/level_data.h"

namespace bay::levels {
namespace {

// One level on a small lot, in the level file's own words.
std::string levelFile(const std::string& carPos, int rot, const std::string& bay, const std::string& obstacles,
                      double timer = 90, double lot = 20) {
  return R"({"lot": {"halfSize": )" + std::to_string(lot) + R"(}, "levels": [{"index": 0, "title": "T", "carPos": )" +
         carPos + R"(, "rot": )" + std::to_string(rot) + R"(, "timer": )" + std::to_string(timer) + R"(, "bay": )" +
         bay + R"(, "obstacles": [)" + obstacles + "]}]}";
}

struct Checked {
  LevelSet set;
  LevelReport report;
};

Checked check(const std::string& text, const CheckOptions& options = {}) {
  Checked c{parseLevelSet(text, "test"), {}};
  c.report = checkLevel(c.set.levels.at(0), c.set.lot, options);
  return c;
}

// Walks the drive in 2 cm steps and tests the bare body against every obstacle and the lot's
// wall, independently of the planner's own checks.
void expectDriveClear(const Checked& c) {
  const CheckOptions options;
  const Level& level = c.set.levels.at(0);
  std::vector<Shape> shapes = c.set.lot.walls();
  for (const Obstacle& o : level.obstacles) shapes.push_back(o.shape());
  for (const Pose& p : samplePoses(c.report.plan.path, 0.02)) {
    Box body = options.car.body(p);
    for (std::size_t i = 0; i < shapes.size(); ++i)
      ASSERT_FALSE(overlaps(body, shapes[i]))
          << "the drive hits shape " << i << " with the car at " << p.x << ", " << p.z;
  }
  Pose end = endOf(c.report.plan.path);
  Vec2 centre = options.car.centreOf(end);
  EXPECT_LT(std::abs(centre.x - level.bay.centre.x), kWinHalf);
  EXPECT_LT(std::abs(centre.z - level.bay.centre.z), kWinHalf);
  EXPECT_TRUE(contains(level.bay.outline(), options.car.body(end)));
}

TEST(ParkLevelCheck, StraightRunsAreFoundAtTheirLength) {
  struct Case {
    const char* name;
    std::string text;
    double length;  // from the start to the bay's centre
    bool reverse;
  };
  // A lane too narrow to turn round in: the car can only back into the bay behind it.
  const std::string lane =
      R"({"kind": "wall", "pos": [1.7, 0], "size": [0.3, 30]}, {"kind": "wall", "pos": [-1.7, 0], "size": [0.3, 30]})";
  const Case cases[] = {
      {"bay ahead", levelFile("[0, 0, -10]", 0, R"({"centre": [0, 10], "size": [3, 5.5]})", ""), 20.0, false},
      {"bay behind", levelFile("[0, 0, 8]", 0, R"({"centre": [0, -4], "size": [3, 5.5]})", lane), 12.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Checked r = check(c.text);
    ASSERT_TRUE(r.report.found()) << statusName(r.report.plan.status);
    const PathSummary& s = r.report.summary;
    // The car wins as soon as its centre is within 0.8 m of the bay's centre.
    EXPECT_GE(s.length, c.length - kWinHalf);
    EXPECT_LE(s.length, c.length + 0.05);
    EXPECT_EQ(s.directionChanges, 0);
    EXPECT_DOUBLE_EQ(c.reverse ? s.forwardLength : s.reverseLength, 0.0);
    EXPECT_NEAR(s.estimatedTime, s.length / (c.reverse ? 1.5 : 2.5), 1e-9);
    EXPECT_TRUE(r.report.passes());
    expectDriveClear(r);
  }
}

TEST(ParkLevelCheck, ATimerTooShortForTwoStarsFails) {
  // 20 m takes 8 s; 2 stars need more than 6 s left, and the level must leave room for slips.
  Checked r = check(levelFile("[0, 0, -10]", 0, R"({"centre": [0, 10], "size": [3, 5.5]})", "", 18));
  ASSERT_TRUE(r.report.found());
  EXPECT_FALSE(r.report.passes());
  EXPECT_GT(r.report.requiredTimer, 18.0);
  EXPECT_LT(r.report.twoStarSpare(), 5.0);
}

TEST(ParkLevelCheck, ABayWalledOffOnAllSidesIsUnreachable) {
  Checked r = check(levelFile("[0, 0, -10]", 0, R"({"centre": [0, 8], "size": [3, 5.5]})",
                              R"({"kind": "wall", "pos": [0, 11.5], "size": [0.3, 5], "heading": 90},
                                 {"kind": "wall", "pos": [0, 4.5], "size": [0.3, 5], "heading": 90},
                                 {"kind": "wall", "pos": [2.35, 8], "size": [0.3, 7.3]},
                                 {"kind": "wall", "pos": [-2.35, 8], "size": [0.3, 7.3]})"));
  EXPECT_FALSE(r.report.found());
  EXPECT_EQ(r.report.plan.status, PlanStatus::unreachable);
}

TEST(ParkLevelCheck, OnlyGapsWideEnoughForTheCarArePassed) {
  // A wall across a small lot with one gap in it, the bay beyond.
  auto gapLevel = [](double gap) {
    double side = (18.0 - gap) / 2.0;  // each piece of wall, from the lot's edge to the gap
    std::string walls = R"({"kind": "wall", "heading": 90, "pos": [)" + std::to_string(gap / 2 + side / 2) +
                        R"(, 0], "size": [0.3, )" + std::to_string(side) +
                        R"(]}, {"kind": "wall", "heading": 90, "pos": [)" + std::to_string(-gap / 2 - side / 2) +
                        R"(, 0], "size": [0.3, )" + std::to_string(side) + "]}";
    return levelFile("[0, 0, -6]", 0, R"({"centre": [0, 5.5], "size": [3, 5.5]})", walls, 90, 9);
  };
  // One coarse pass: showing there is no way through means searching everywhere the car can go.
  CheckOptions quick;
  quick.planner.passes = {{0.3, 48, 0.5, 2.0, 1000000, false}};
  struct Case {
    double gap;
    PlanStatus status;
  };
  // 1.6 m is narrower than the body, which alone proves it; 1.95 m leaves the body less than its
  // margin either side, which takes the search to find out.
  for (const Case& c :
       {Case{1.6, PlanStatus::unreachable}, Case{1.95, PlanStatus::notFound}, Case{2.6, PlanStatus::found}}) {
    SCOPED_TRACE("gap " + std::to_string(c.gap));
    Checked r = check(gapLevel(c.gap), quick);
    EXPECT_EQ(r.report.plan.status, c.status) << statusName(r.report.plan.status);
    if (r.report.found()) expectDriveClear(r);
  }
}

TEST(ParkLevelCheck, ASixMetreParallelGapIsSolvedWithDirectionChanges) {
  // Two cars parked along a kerb 6 m apart; the car starts in the street behind them.
  Checked r = check(levelFile("[-3, 0, -12]", 0, R"({"centre": [1.3, 0], "size": [2.2, 5.6]})",
                              R"({"kind": "kerb", "pos": [2.75, 0], "size": [0.3, 36]},
                                 {"kind": "parkedCar", "pos": [1.3, 5.05]}, {"kind": "parkedCar", "pos": [1.3, -5.05]},
                                 {"kind": "kerb", "pos": [-6.5, 0], "size": [0.3, 36]})"));
  ASSERT_TRUE(r.report.found()) << statusName(r.report.plan.status);
  EXPECT_GE(r.report.summary.directionChanges, 1);
  EXPECT_GT(r.report.summary.reverseLength, 0.0);
  expectDriveClear(r);
}

TEST(ParkLevelCheck, BrokenLevelDataIsNamedByLevelAndField) {
  const std::string bay = R"({"centre": [0, 10], "size": [3, 5.5]})";
  std::string renumbered = levelFile("[0, 0, -10]", 0, bay, "");
  renumbered.replace(renumbered.find(R"("index": 0)"), 10, R"("index": 3)");
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"{", "test: not valid JSON"},
      {R"({"levels": []})", R"("lot": is required)"},
      {renumbered, R"(level 0 (T), "index": is 3 but this is entry 0)"},
      {levelFile("[0, -10]", 0, bay, ""), R"(level 0 (T), "carPos": must be [x, y, z])"},
      {levelFile("[0, 0, -10]", 0, R"({"centre": [0, 10]})", ""), R"(level 0 (T), bay, "size": is required)"},
      {levelFile("[0, 0, -10]", 0, bay, R"({"kind": "cone", "pos": [1, 1]}, {"kind": "wall", "pos": [3, 0]})"),
       R"(level 0 (T), obstacles[1], "size": is required for a wall)"},
      {levelFile("[0, 0, -10]", 0, bay, R"({"kind": "tree", "pos": [1, 1]})"),
       R"(obstacles[0], "kind": unknown kind "tree")"},
      {levelFile("[0, 0, -10]", 0, bay, R"({"kind": "cone", "pos": [1, 1], "size": [1, 1]})"),
       R"(obstacles[0], "size": a cone is always [0.4, 0.4])"},
      {levelFile("[0, 0, -10]", 0, bay, R"({"kind": "cone", "pos": [1, 25]})"),
       R"(obstacles[0], "pos": must be [x, z] in metres inside the lot)"},
      {levelFile("[0, 0, -10]", 0, bay, R"({"kind": "cone", "pos": [1, 1], "count": 3})"),
       R"(obstacles[0], "step": is required)"},
      {levelFile("[0, 0, -10]", 0, bay, R"({"kind": "cone", "pos": [1, 15], "count": 4, "step": [0, 2]})"),
       R"(obstacles[0], "step": copy 4 of 4 lands outside the lot)"},
      {levelFile("[0, 0, -10]", 0, bay, R"({"kind": "cone", "pos": [1, 1], "colour": "red"})"),
       R"(obstacles[0], "colour": unknown key)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      parseLevelSet(c.text, "test");
      ADD_FAILURE() << "no error";
    } catch (const LevelDataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(ParkLevelCheck, LayoutFaultsAreReportedWithoutASearch) {
  // A row of cones first, so the touching cone is the file's second entry but the fourth cone.
  Checked touching = check(levelFile("[0, 0, -10]", 0, R"({"centre": [0, 10], "size": [3, 5.5]})",
                                     R"({"kind": "cone", "pos": [5, 5], "count": 3, "step": [1, 0]},
                                        {"kind": "cone", "pos": [0.8, -9]})"));
  ASSERT_EQ(touching.report.problems.size(), 1u);
  EXPECT_NE(touching.report.problems[0].find("carPos: the car starts touching obstacles[1] (cone at 0.80 m, -9.00 m)"),
            std::string::npos)
      << touching.report.problems[0];
  EXPECT_FALSE(touching.report.passes());

  Checked small = check(levelFile("[0, 0, -10]", 0, R"({"centre": [0, 10], "size": [1.7, 5.5]})", ""));
  ASSERT_EQ(small.report.problems.size(), 1u);
  EXPECT_NE(small.report.problems[0].find("bay.size"), std::string::npos);
}

// Every level the game ships, one test each so a slow one shows by name.
class ShippedParkLevel : public ::testing::TestWithParam<int> {
protected:
  static const LevelSet& levels() {
    static const LevelSet set = loadLevelSet(BAYLINE_PARK_LEVELS);
    return set;
  }
};

TEST(ShippedParkLevels, TheFileHoldsTheGamesFortyLevels) {
  EXPECT_EQ(loadLevelSet(BAYLINE_PARK_LEVELS).levels.size(), 40u);
}

TEST_P(ShippedParkLevel, CanBeWonWithTwoStars) {
  const Level& level = levels().levels.at(std::size_t(GetParam()));
  LevelReport r = checkLevel(level, levels().lot, CheckOptions{});
  for (auto& p : r.problems) ADD_FAILURE() << levelName(level) << ": " << p;
  ASSERT_TRUE(r.found()) << levelName(level) << ": " << statusName(r.plan.status);
  EXPECT_TRUE(r.passes()) << levelName(level) << ": timer " << level.timer << " s, needs " << r.requiredTimer << " s";
}

INSTANTIATE_TEST_SUITE_P(Park, ShippedParkLevel, ::testing::Range(0, 40));

}  // namespace
}  // namespace bay::levels
