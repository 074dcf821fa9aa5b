// The level lists: stars and locks from the saved progress, and the level a button selects.
#include <gtest/gtest.h>

#include "platform/store.h"
#include "platform/ui.h"
#include "state/level_buttons.h"
#include "support/shipped_game.h"

namespace bay::test {
namespace {

// A button "N" with a star picture and, past level 1, a lock.
std::string parkButton(int n) {
  // The text starts with its own comma because it follows the star picture in the list of
  // children; for level 1 it is empty, which leaves the list valid.
  std::string lock = n == 1 ? "" : R"(, {"name": "lock", "components": [{"type": "Locks", "str": "p_"}]})";
  return R"({"name": ")" + std::to_string(n) +
         R"(", "components": [{"type": "Button"}, {"type": "Level_Park", "loading": "loading"}],
             "children": [{"name": "stars", "components": [{"type": "Image", "sprite": "scene"},
                                                           {"type": "LevelStar", "starTex": ["s0", "s1", "s2", "s3"]}]})" +
         lock + "]}";
}

class LevelLists : public ShippedGame {
protected:
  // The scenes here are written by the test, so names and star pictures are short strings that the
  // checks can compare directly.
  LevelLists() : ShippedGame({.ownScenes = true}) {
    // This object comes first without a comma, so each button in the loop can put one before
    // itself.
    std::string objects = R"({"name": "loading", "active": false})";
    for (int n = 1; n <= 6; ++n) objects += "," + parkButton(n);
    world.writeScene("level_park", R"({"objects": [)" + objects + "]}");
    world.writeScene("free", R"({"objects": []})");
    // "Level 3" is a name that is no plain number. "3" and "x" each carry a LevelStars, whose
    // picture is given by path and whose level comes from the parent's name.
    world.writeScene("odd", R"({"objects": [{"name": "Level 3", "components": [{"type": "Level_Park"}]},
      {"name": "3", "children": [{"name": "s", "components": [{"type": "Image"}, {"type": "LevelStars", "theImage": "3/s", "starTex": ["a", "b", "c", "d"]}]}]},
      {"name": "x", "children": [{"name": "s", "components": [{"type": "Image"}, {"type": "LevelStars", "theImage": "x/s", "starTex": ["a", "b", "c", "d"]}]}]}]})");
  }
  std::string sprite(const std::string& path) { return world.scene().findPath(path)->getComponent<Image>()->sprite; }
  bool pressable(int n) { return world.scene().findPath(std::to_string(n))->getComponent<Button>()->interactable; }

  // Bound after the base class is constructed, so `world` already exists.
  Store& store = *world.store;
};

TEST_F(LevelLists, StarsAndLocksFollowTheSavedProgress) {
  store.setInt("p_3", 2);  // level 4 won with two stars
  store.setInt("p_0", 9);  // not a count the game writes
  ASSERT_TRUE(world.engine->loadScene("level_park"));
  world.frames(2);
  EXPECT_EQ(session.mode, GameMode::Park);
  // Opening the list clears the selection: -1 stands for no level, as 0 is the first one.
  EXPECT_EQ(session.levels.park, -1);
  EXPECT_EQ(sprite("4/stars"), "s2");
  EXPECT_EQ(sprite("1/stars"), "scene") << "a count outside the pictures keeps the scene's";
  EXPECT_EQ(sprite("2/stars"), "s0");
  // Level 2 is open because any count above zero, even the odd 9, is a win of level 1. Level 4 has
  // stars but level 3 has none, so 4 stays shut while 5 opens.
  for (auto [n, open] :
       std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {3, false}, {4, false}, {5, true}, {6, false}})
    EXPECT_EQ(pressable(n), open) << "level " << n;
  EXPECT_EQ(world.scene().findPath("5/lock"), nullptr) << "the lock of an unlocked level goes";

  // Pressing only asks for the scene, which is why a frame runs before its name is checked. Button
  // 5 selects index 5 - 1 = 4.
  world.scene().findPath("5")->getComponent<ParkLevelButton>()->Bas();
  world.frames(1);
  EXPECT_EQ(session.levels.park, 4);
  EXPECT_EQ(world.scene().name(), "free");
}

TEST_F(LevelLists, TheIndexVariantReadsTheParentsNameAsTheIndex) {
  store.setInt("p_3", 3);
  ASSERT_TRUE(world.engine->loadScene("odd"));
  world.frames(1);
  // Here the name is the index with nothing taken off: "3" reads p_3, whose 3 stars pick the
  // fourth picture, "d". In the other list p_3 belongs to button 4.
  EXPECT_EQ(sprite("3/s"), "d");
  // A name that cannot be read falls back to the picture for no stars and leaves a message in the
  // log.
  EXPECT_EQ(sprite("x/s"), "a");
  EXPECT_TRUE(world.logged("parsing failed"));
  world.scene().findPath("Level 3")->getComponent<ParkLevelButton>()->Bas();
  EXPECT_EQ(session.levels.park, -1) << "a name that is not a number selects nothing";
}

TEST_F(LevelLists, EachListTurnsOnItsOwnModeAloneAsTheMenusStaticsReadIt) {
  const char* const names[] = {"free", "Drift", "Stunt", "Park", "career", "checkpoint"};
  struct Case {
    const char* list;
    const char* flag;  // the one of `names` left on
  } cases[] = {{"Level_Park", "Park"}, {"Level_Career", "career"}, {"Level_Cp", "checkpoint"}};
  const StaticClass* menu = world.registry.statics("Menu");
  ASSERT_NE(menu, nullptr);
  for (const Case& c : cases) {
    // Starting from a mode that none of the three lists sets shows that a list also turns the
    // former flag off.
    session.mode = GameMode::Stunt;  // another mode chosen before
    world.writeScene(c.list,
                     std::string(R"({"objects": [{"name": "1", "components": [{"type": ")") + c.list + R"("}]}]})");
    ASSERT_TRUE(world.engine->loadScene(c.list));
    world.frames(1);
    // All six flags are read, so one left on beside the right one fails the test.
    for (const char* n : names)
      EXPECT_EQ(menu->field(n)->getText(nullptr), std::string(n) == c.flag ? "true" : "false")
          << c.list << ": Menu." << n;
  }
}

TEST_F(LevelLists, NumbersAtTheEdgesOfAnIntSelectAndShowSafely) {
  // A button named with the lowest int has no level below it; the highest selects its index.
  world.writeScene("edges", R"({"objects": [
    {"name": "-2147483648", "components": [{"type": "Button"}, {"type": "Level_Park"}]},
    {"name": "2147483647", "components": [{"type": "Button"}, {"type": "Level_Park"}]}]})");
  ASSERT_TRUE(world.engine->loadScene("edges"));
  world.frames(1);
  world.scene().findPath("-2147483648")->getComponent<ParkLevelButton>()->Bas();
  // Taking 1 from the lowest int would overflow, so this button has to leave the selection at
  // none.
  EXPECT_EQ(session.levels.park, -1);
  world.scene().findPath("2147483647")->getComponent<ParkLevelButton>()->Bas();
  // 2147483647 - 1, by the same rule that turns button 5 into index 4.
  EXPECT_EQ(session.levels.park, 2147483646);
  world.frames(1);  // the load the buttons asked for
  EXPECT_EQ(world.scene().name(), "free");

  // The level label counts from 1, also for the highest index.
  session.levels.park = 2147483647;
  // The label shows the index plus 1, here 2147483648, which a 32-bit int cannot hold, so the sum
  // has to be made in a wider type.
  world.writeScene("label", R"({"objects": [{"name": "Label", "components": [
    {"type": "Text"}, {"type": "ParkLevelLabel"}]}]})");
  ASSERT_TRUE(world.engine->loadScene("label"));
  world.frames(1);
  EXPECT_EQ(world.scene().findPath("Label")->getComponent<Text>()->text, "LEVEL 2147483648");
}

// The whole name has to be a number: blanks around it and a sign are accepted, while "3a" gives
// nothing rather than 3.
TEST(LevelNumbers, ReadLikeTheButtonsNames) {
  struct Case {
    const char* name;
    std::optional<int> number;
  } cases[] = {{"12", 12},         {" 7 ", 7},          {"+3", 3}, {"-1", -1}, {"0", 0}, {"Level 3", std::nullopt},
               {"", std::nullopt}, {"3a", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(levelNumber(c.name), c.number) << c.name;
}

}  // namespace
}  // namespace bay::test
