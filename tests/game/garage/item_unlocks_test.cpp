// The garage's locked items: the shipped locks laid over items found by name, the stored list of
// unlocked indices read back and written whole, and only a watched video unlocking.
#include <gtest/gtest.h>

#include "game_registry.h"
#include "garage/item_locks.h"
#include "language/language_manager.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "publisher/ad_show.h"
#include "support/shipped_content.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

// The items the shipped locks cover (the last three rims, spoilers and paints), as paths.
const char* const kCovered[] = {"Canvas/Rims/Card/8",    "Canvas/Rims/Card/9",    "Canvas/Rims/Card/10",
                                "Canvas/Spoiler/Card/8", "Canvas/Spoiler/Card/9", "Canvas/Spoiler/Card/10",
                                "Canvas/Paint/Card/8",   "Canvas/Paint/Card/9",   "Canvas/Paint/Card/10"};

// A garage with three panels of like-named buttons, the covered ones among them, in a row.
std::string garageScene() {
  std::string panels;
  // x runs on across the panels, from -800 in steps of 130, so the twelve items end at 630 and no
  // two share a position. Item 7 of each panel is a neighbour that gets no lock.
  int x = -800;
  for (const char* panel : {"Rims", "Spoiler", "Paint"}) {
    std::string items;
    for (const char* n : {"7", "8", "9", "10"}) {
      items +=
          std::string(items.empty() ? "" : ",") + R"({"name": ")" + n + R"(", "position": [)" + std::to_string(x) +
          R"(, 0, 0], "components": [{"type": "UiRect", "size": [160, 160]}, {"type": "Image"}, {"type": "Button"}]})";
      x += 130;
    }
    panels += std::string(panels.empty() ? "" : ",") + R"({"name": ")" + panel +
              R"(", "children": [{"name": "Card", "children": [)" + items + "]}]}";
  }
  std::string items = panels;
  // The locks come from the template, placed after the canvas that holds the items they look up.
  // The panels repeat the names 7 to 10, so an item is identified by its whole path and not by its
  // name.
  return R"({"objects": [{"name": "AdReceiver", "components": [{"type": "AdReceiver"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
         items + R"(]}, {"template": "menu/garage_locks"}]})";
}

class ItemLocksTest : public ::testing::Test {
protected:
  // The scene is the test's own, but both lock templates are the shipped ones, so the tests follow
  // the real list of locked items. All of it has to be written before open() loads the scene.
  ItemLocksTest() {
    startGame(world.engine->publisher());
    world.writeScene("menu", garageScene());
    world.writeTemplate("menu/garage_locks", readShippedContent("templates/menu/garage_locks.json"));
    world.writeTemplate("menu/item_lock", readShippedContent("templates/menu/item_lock.json"));
  }
  ~ItemLocksTest() override {
    // The ad binding and the language are static and outlive the fixture; left as they are, they
    // would carry over into the next test.
    AdShow::bind(nullptr);
    LanguageManager::mLanguage = 0;
  }
  // Can be called again within a test to come back to the garage: the store is kept and locks then
  // points into the new scene.
  void open() {
    ASSERT_TRUE(world.engine->loadScene("menu"));
    world.frames(1);
    locks = world.scene().find("GarageLocks")->getComponent<ItemLocks>();
  }
  // The player taps item i's lock: its button's click, as the UI runs it.
  void tapLock(int i) {
    Object* lock = locks->unlockObj.at(std::size_t(i));
    lock->getComponent<Button>()->onClick.invoke(*lock->getComponent<Button>());
  }
  std::string stored() { return world.store->getString("unlock", "(absent)"); }
  // One character a lock, in item order: L while it shows, a dash when it is hidden or was never
  // made. With items 0 and 2 unlocked it reads "-L-LLLLLL".
  std::string shownLocks() {
    std::string out;
    for (Object* o : locks->unlockObj) out += o && o->activeSelf() ? 'L' : '-';
    return out;
  }
  TestWorld world{[](Registry& r) { registerGame(r); }, true};
  ItemLocks* locks = nullptr;
};

// The position in unlockObj is the number that gets stored: 0 to 2 are the rims, 3 to 5 the
// spoilers and 6 to 8 the paints. Changing the order would make a stored list unlock other items.
TEST_F(ItemLocksTest, EachNamedItemGetsItsLockInOrder) {
  open();
  ASSERT_EQ(locks->unlockObj.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    const char* item = kCovered[i];
    ASSERT_NE(locks->unlockObj[std::size_t(i)], nullptr) << item;
    EXPECT_EQ(locks->unlockObj[std::size_t(i)]->parent()->path(), item);
    EXPECT_EQ(locks->unlockObj[std::size_t(i)]->transform().localPosition(), Vec3(0.0f)) << item << ": on its item";
  }
  EXPECT_EQ(shownLocks(), "LLLLLLLLL");
  EXPECT_EQ(stored(), "(absent)") << "reading writes nothing";
}

// Pieces are split at commas and must be whole numbers with nothing around them: "1,2a, 4" keeps
// just the 1, since the space before the 4 spoils it too. Numbers that match no lock, such as 12
// and -1, are kept in the list without a warning and hide nothing.
TEST_F(ItemLocksTest, TheStoredListIsReadPieceByPiece) {
  struct Case {
    const char* stored;
    std::vector<int> unlocked;
    const char* shown;
    bool warned;
  } cases[] = {
      {"2,0", {2, 0}, "-L-LLLLLL", false},     {"8", {8}, "LLLLLLLL-", false},      {"2,,5", {2, 5}, "LL-LL-LLL", true},
      {"x,3", {3}, "LLL-LLLLL", true},         {"1,2a, 4", {1}, "L-LLLLLLL", true}, {"", {}, "LLLLLLLLL", true},
      {"12,-1", {12, -1}, "LLLLLLLLL", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
    world.store->setString("unlock", c.stored);
    // Taken before the load, so that warnings from earlier cases are not counted for this one.
    std::size_t before = world.log.writtenCount();
    open();
    EXPECT_EQ(locks->unlockArr, c.unlocked);
    EXPECT_EQ(shownLocks(), c.shown);
    bool warned = false;
    for (const std::string& line : world.log.textsSince(before))
      warned = warned || line.find("is not a whole number, skipped") != std::string::npos;
    EXPECT_EQ(warned, c.warned);
    EXPECT_EQ(stored(), c.stored) << "reading writes nothing";
  }
}

// The answer to a video arrives in the frame after the tap, so every check waits for one. The list
// keeps the order of unlocking and is not sorted: item 2 and then item 0 gives "2,0".
TEST_F(ItemLocksTest, OnlyAWatchedVideoUnlocksAndTheListIsWrittenWhole) {
  LanguageManager::mLanguage = 1;
  open();
  auto& publisher = world.engine->publisher();

  publisher.setRewardAnswer(false);  // closed early
  tapLock(2);
  world.frames(1);
  EXPECT_EQ(stored(), "(absent)");
  EXPECT_EQ(shownLocks(), "LLLLLLLLL");

  publisher.setRewardAnswer(true);  // the same lock again, watched
  tapLock(2);
  world.frames(1);
  EXPECT_EQ(stored(), "2");
  tapLock(0);
  world.frames(1);
  EXPECT_EQ(stored(), "2,0");
  EXPECT_EQ(shownLocks(), "-L-LLLLLL");

  // Two locks asked for before any answer: only the second one's video is answered.
  tapLock(5);
  tapLock(7);
  world.frames(1);
  EXPECT_EQ(stored(), "2,0,7");
  EXPECT_EQ(shownLocks(), "-L-LLLL-L");

  // Five taps (2, 2, 0, 5, 7) make five video requests, while just 2, 0 and 7 unlock, which makes
  // three alerts. The alert is expected in Chinese because the language was set to 1 above.
  auto r = world.requests();
  EXPECT_EQ(std::count(r.begin(), r.end(), "TestADShowVideo unlock"), 5);
  EXPECT_EQ(std::count(r.begin(), r.end(), "ADShowAlert 道具解锁成功"), 3)
      << "one alert per unlock, none for the closed one";

  open();  // the garage again: the unlocked items stay unlocked
  EXPECT_EQ(locks->unlockArr, (std::vector<int>{2, 0, 7}));
  EXPECT_EQ(shownLocks(), "-L-LLLL-L");
}

TEST_F(ItemLocksTest, AMissingItemIsNamedAndKeepsTheOthersInPlace) {
  std::string scene = garageScene();
  const std::string spoiler8 = R"("name": "8")";
  // The search for the 8 starts at the Spoiler panel, so the rim of the same name, earlier in the
  // text, is left alone.
  scene.replace(scene.find(spoiler8, scene.find(R"("Spoiler")")), spoiler8.size(), R"("name": "8x")");
  world.writeScene("menu", scene);
  open();
  EXPECT_TRUE(world.logged("btnUnclok: no object named \"Canvas/Spoiler/Card/8\" to lock (item 3)"));
  ASSERT_EQ(locks->unlockObj.size(), 9u);
  // The missing item keeps an empty place. Closing the gap would shift the later items down by
  // one, and stored numbers from 4 up would then point at the wrong ones.
  EXPECT_EQ(locks->unlockObj[3], nullptr);
  EXPECT_EQ(locks->unlockObj[4]->parent()->path(), "Canvas/Spoiler/Card/9");
}

}  // namespace
}  // namespace bay::test
