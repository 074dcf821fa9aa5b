// The game's own scenes and templates, loaded as the game loads them: every Park level built in
// the gameplay scene where the level data puts its car, bay, time limit and obstacles, and the
// level lists showing the saved progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/services/start_screen.h"
#include "modes/park/park_manager.h"
#include "planner/level_data.h"
#include "platform/colliders.h"
#include "platform/render.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "state/scene_names.h"
#include "state/star_row.h"
#include "support/shipped_game.h"

namespace bay::test {
namespace {

namespace lv = bay::levels;

constexpr double kDeg = 180.0 / lv::kPi;

// The difference of two headings in degrees, folded into [0, 180].
double headingGap(double a, double b) {
  // Differences of a full turn or more wrap first, then the longer way round is folded to the
  // shorter: 350 and -20 differ by 370, which wraps to 10; 359 and 1 differ by 358, which folds to
  // 2.
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

class ShippedContent : public ShippedGame {
protected:
  // Returns the texts rather than a count, so that comparing with an empty list prints the errors
  // themselves when a test fails.
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (auto& l : world.log.lines())
      if (l.level == Log::Level::Error) out.push_back(l.text);
    return out;
  }
};

// Where a collider's footprint lies on the ground: its centre, its half extents across and along
// `heading` (radians, the level data's), and whether it is round.
struct Footprint {
  lv::Vec2 centre;
  // For a round footprint both extents hold the radius. They stay 0 for an object with neither
  // kind of collider.
  double across = 0, along = 0;
  bool round = false;
};

Footprint footprintOf(Object& o, double heading) {
  Footprint f;
  const Vec3 at = o.transform().position();
  f.centre = {at.x, at.z};
  if (auto* c = o.getComponent<CylinderCollider>()) {
    f.round = true;
    f.across = f.along = c->radius;
  } else if (auto* b = o.getComponent<BoxCollider>()) {
    // The object's own x and z axes in world space. Only their ground components are used below,
    // so the result is the box's shadow on the floor.
    const Vec3 x = o.transform().rotation() * Vec3(1, 0, 0), z = o.transform().rotation() * Vec3(0, 0, 1);
    const lv::Vec2 fwd = lv::forwardOf(heading), left = lv::leftOf(heading);
    // Half the width of the turned box measured along `dir`: each side adds its length times how
    // far its axis leans that way. A box of 2 by 4 facing `heading` gives 1 across and 2 along;
    // turned a quarter against it, 2 and 1.
    auto extent = [&](lv::Vec2 dir) {
      return 0.5 *
             (std::fabs(x.x * dir.x + x.z * dir.z) * b->size.x + std::fabs(z.x * dir.x + z.z * dir.z) * b->size.z);
    };
    f.across = extent(left);
    f.along = extent(fwd);
  }
  return f;
}

TEST_F(ShippedContent, EveryParkLevelIsBuiltAsTheLevelDataSays) {
  const lv::LevelSet set = lv::loadLevelSet(BAYLINE_PARK_LEVELS);
  // The count has to match before the loop, or a short file would pass by checking fewer levels.
  ASSERT_EQ(set.levels.size(), std::size_t(scenes::kLevelCount));
  for (const lv::Level& level : set.levels) {
    SCOPED_TRACE(lv::levelName(level));
    session.mode = GameMode::Park;
    // Mode and level go into the session before the load, because the scene name "free" says
    // neither.
    session.levels.park = level.index;
    ASSERT_TRUE(world.engine->loadScene("free"));
    world.frames(1);
    EXPECT_EQ(errors(), std::vector<std::string>{});

    Object* car = world.scene().find("Car_0");
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(car->transform().position().x, level.carPos.x, 0.02);
    EXPECT_NEAR(car->transform().position().z, level.carPos.z, 0.02);
    // `level.rot` is in degrees, like the bay's heading and what `headingOf` returns; only
    // `footprintOf` wants radians.
    EXPECT_LT(headingGap(headingOf(car->transform().rotation()), level.rot), 0.5);

    Object* finish = world.scene().find("finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_NEAR(finish->transform().position().x, level.bay.centre.x, 1e-3);
    EXPECT_NEAR(finish->transform().position().z, level.bay.centre.z, 1e-3);
    EXPECT_LT(headingGap(headingOf(finish->transform().rotation()), level.bay.heading), 0.01);
    auto* outline = finish->child("Outline")->getComponent<MeshRenderer>();
    // The outline's size is read from its mesh parameters, so the bay is measured as its mesh is
    // built, not by the transform's scale.
    EXPECT_NEAR(outline->meshParams().size.x, level.bay.size.x, 1e-3);
    EXPECT_NEAR(outline->meshParams().size.z, level.bay.size.z, 1e-3);

    auto* manager = world.scene().find("gameManager_park")->getComponent<ParkManager>();
    EXPECT_FLOAT_EQ(manager->timer, float(level.timer));

    // The level's obstacles, in the data's order, each with a collider of the data's size.
    char root[32];
    // The index counts from 0 and the object's name from 1, padded to two digits: index 0 is
    // ParkLevel_01. Even the longest int fits the 32 characters.
    std::snprintf(root, sizeof root, "ParkLevel_%02d", level.index + 1);
    Object* built = world.scene().find(root);
    ASSERT_NE(built, nullptr);
    std::vector<Object*> obstacles;
    for (auto& child : built->children())
      if (child->compareTag("engel")) obstacles.push_back(child.get());
    // Must stop the test when it fails, since the loop below indexes both lists with the same `k`.
    ASSERT_EQ(obstacles.size(), level.obstacles.size());
    for (std::size_t k = 0; k < obstacles.size(); ++k) {
      const lv::Obstacle& want = level.obstacles[k];
      const lv::Shape shape = want.shape();
      // Measuring along the data's heading checks the rotation as well: an oblong box built a
      // quarter turn off has its two extents swapped and fails, though its centre is right.
      Footprint got = footprintOf(*obstacles[k], lv::radians(want.heading));
      SCOPED_TRACE(obstacles[k]->name());
      EXPECT_NEAR(got.centre.x, want.position.x, 1e-3);
      EXPECT_NEAR(got.centre.z, want.position.z, 1e-3);
      EXPECT_EQ(got.round, shape.isDisc);
      EXPECT_NEAR(got.across, shape.isDisc ? shape.disc.radius : shape.box.half.x, 1e-3);
      EXPECT_NEAR(got.along, shape.isDisc ? shape.disc.radius : shape.box.half.z, 1e-3);
    }
  }
  // The map stays the same from level to level: its wall is the lot's.
  Object* north = world.scene().find("ParkMap/WallNorth");
  ASSERT_NE(north, nullptr);
  EXPECT_TRUE(north->compareTag("engel"));
  // The wall's inner face stands on the lot's edge, so its centre lies half a thickness further
  // out: a half size of 20 and a wall 0.5 thick would give 20.25.
  EXPECT_NEAR(north->transform().position().z, set.lot.halfSize + set.lot.wallThickness / 2, 1e-3);
}

TEST_F(ShippedContent, TheCarsWheelModelsFollowItsWheels) {
  session.mode = GameMode::Park;
  session.levels.park = 0;
  ASSERT_TRUE(world.engine->loadScene("free"));
  for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
    auto* w = world.scene().findPath(std::string("Car_0/") + wheel)->getComponent<VehicleWheel>();
    // Compares the objects themselves, so a wheel tied to the model of another corner fails too.
    EXPECT_EQ(w->visual, world.scene().findPath(std::string("Car_0/Model/") + wheel)) << wheel;
  }
}

TEST_F(ShippedContent, LevelListsShowTheSavedStarsAndOpenTheLevelAfterAWin) {
  Store& store = *world.store;
  // Keys count levels from 0 and buttons from 1: p_0 is button 1, p_3 is button 4, and career_1 is
  // level 2 of Career.
  store.setInt("p_0", 3);
  store.setInt("p_3", 2);
  store.setInt("career_1", 1);
  ASSERT_TRUE(world.engine->loadScene("level_park"));
  world.frames(2);
  auto stars = [&](int n) {
    return world.scene().findPath("Canvas/Grid/" + std::to_string(n) + "/Stars")->getComponent<RawImage>()->picture();
  };
  EXPECT_EQ(stars(1), starRowPicture(3, 3));
  EXPECT_EQ(stars(4), starRowPicture(2, 3));
  EXPECT_EQ(stars(5), starRowPicture(0, 3));

  // Each list reads its own mode's progress: level 3 of Career is open, nothing past 1 elsewhere.
  struct Case {
    const char* scene;
    // A level opens when the one before it is won; its own stars do not open it. In Park, 1 is
    // open from the start, 2 follows p_0 and 5 follows p_3, while 4 stays shut despite its two
    // stars.
    std::vector<int> open;
  } cases[] = {{"level_park", {1, 2, 5}}, {"level_career", {1, 3}}, {"level_cp", {1}}};
  for (const Case& c : cases) {
    ASSERT_TRUE(world.engine->loadScene(c.scene));
    world.frames(2);
    for (int n = 1; n <= scenes::kLevelCount; ++n) {
      const std::string button = "Canvas/Grid/" + std::to_string(n);
      const bool open = std::find(c.open.begin(), c.open.end(), n) != c.open.end();
      EXPECT_EQ(world.scene().findPath(button)->getComponent<Button>()->interactable, open) << c.scene << " " << n;
      // The lock has to be gone from an open level and present on a shut one, so both directions
      // are checked for each button.
      EXPECT_EQ(world.scene().findPath(button + "/Lock") != nullptr, !open) << c.scene << " " << n;
    }
  }
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(ShippedContent, TheStartScreenShowsTheLogoAndFillsItsLoadingBarOverItsWait) {
  ASSERT_TRUE(world.engine->loadScene("start"));
  auto* bar = world.scene().findPath("Canvas/Loading/Track/Fill")->getComponent<Image>();
  ASSERT_EQ(world.scene().find("StartScreen")->getComponent<StartScreen>()->loadingBar, bar);
  EXPECT_EQ(world.scene().findPath("Canvas/Logo/Name")->getComponent<Text>()->text, "BAYLINE");
  struct Case {
    int frames;  // from the first frame, at 60 a second
    float fill;
  };
  int ran = 0;
  for (Case c : {Case{1, 0.0f}, Case{45, 0.5f}, Case{89, 0.99f}}) {
    // The cases count from the first frame, so only the difference is run: 1, then 44, then 44
    // more. Half full at frame 45 means a wait of 90 frames, or 1.5 s; frame 89 gives 89/90, about
    // 0.99.
    world.frames(c.frames - ran);
    ran = c.frames;
    EXPECT_NEAR(float(bar->fillAmount), c.fill, 0.02f) << "after frame " << c.frames;
    EXPECT_EQ(world.scene().name(), "start");
  }
  // Brings the count to 91, just past the wait, when the menu has to have replaced the start
  // screen.
  world.frames(2);
  EXPECT_EQ(world.scene().name(), "menu");
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace bay::test
