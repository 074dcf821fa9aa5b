// The garage's locked items: the shipped locks laid over items found by name, the stored list of
// unlocked indices read back and written whole, and only a watched video unlocking.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game_registry.h"
#include "menu/btn_unclok.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "services/ad_show.h"
#include "services/language_manager.h"
#include "support/source_tree.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

// Loads a garage of nine item buttons together with the lock templates the game ships, then works
// btnUnclok through the locks' own buttons. A tap asks AdShow for a video, the publisher answers
// in a following frame, and a watched one hides the lock and adds its index to the "unlock" string
// in the store. Scenes, templates and stored values must be in place before open(), which also
// fetches the locks pointer the helpers use. The templates come from the source tree, so a change
// to the shipped files is tested here too.
std::string shipped(const std::string& file) {
  std::ifstream in(shippedContent() / file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A garage with the nine items the shipped locks cover, in a row.
std::string garageScene() {
  std::string items;
  const char* names[] = {"J_8", "J_9", "J_10", "S_8", "S_9", "S_10", "R_8", "R_9", "R_10"};
  // Items stand 200 apart from x = -800 (i = 0) to x = 800 (i = 8). At 160 wide they leave a gap
  // of 40, so no two overlap.
  for (int i = 0; i < 9; ++i)
    items +=
        std::string(i ? "," : "") + R"({"name": ")" + names[i] + R"(", "position": [)" +
        std::to_string(-800 + 200 * i) +
        R"(, 0, 0], "components": [{"type": "UiRect", "size": [160, 160]}, {"type": "Image"}, {"type": "Button"}]})";
  // The AdReceiver is there so that the publisher's answers reach the game. The locks template
  // comes after the Canvas that holds the items it looks up by name.
  return R"({"objects": [{"name": "AdReceiver", "components": [{"type": "AdReceiver"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
         items + R"(]}, {"template": "menu/garage_locks"}]})";
}

class ItemLocks : public ::testing::Test {
protected:
  ItemLocks() {
    startGame(world.engine->publisher());
    world.writeScene("menu", garageScene());
    world.writeTemplate("menu/garage_locks", shipped("templates/menu/garage_locks.json"));
    world.writeTemplate("menu/item_lock", shipped("templates/menu/item_lock.json"));
  }
  ~ItemLocks() override {
    // The AdShow binding and the language are static and outlive this fixture. The binding is
    // cleared while the world, and the publisher in it, still exists.
    AdShow::bind(nullptr);
    LanguageManager::mLanguage = 0;
  }
  // Each call loads the scene afresh and replaces the locks pointer, so objects taken from an
  // earlier open() must not be used afterwards. A failed ASSERT here leaves open() but not the
  // test that called it.
  void open() {
    ASSERT_TRUE(world.engine->loadScene("menu"));
    world.frames(1);
    locks = world.scene().find("GarageLocks")->getComponent<btnUnclok>();
  }
  // The player taps item i's lock: its button's click, as the UI runs it.
  void tapLock(int i) {
    // The index is the item's place in the list, 0 to 8, and its entry must not be null, as it is
    // for an item that was not found.
    Object* lock = locks->unlockObj.at(std::size_t(i));
    lock->getComponent<Button>()->onClick.invoke(*lock->getComponent<Button>());
  }
  // The fallback text tells a key that was never written from one that holds an empty string.
  std::string stored() { return world.store->getString("unlock", "(absent)"); }
  // One character per item, in index order: 'L' for a visible lock, '-' for a hidden or missing
  // one. With items 0 and 2 unlocked the result is "-L-LLLLLL".
  std::string shownLocks() {
    std::string out;
    for (Object* o : locks->unlockObj) out += o && o->activeSelf() ? 'L' : '-';
    return out;
  }
  TestWorld world{[](Registry& r) { registerGame(r); }, true};
  btnUnclok* locks = nullptr;
};

TEST_F(ItemLocks, EachNamedItemGetsItsLockInOrder) {
  open();
  ASSERT_EQ(locks->unlockObj.size(), 9u);
  const char* names[] = {"J_8", "J_9", "J_10", "S_8", "S_9", "S_10", "R_8", "R_9", "R_10"};
  for (int i = 0; i < 9; ++i) {
    ASSERT_NE(locks->unlockObj[std::size_t(i)], nullptr) << names[i];
    EXPECT_EQ(locks->unlockObj[std::size_t(i)]->parent()->name(), names[i]);
    EXPECT_EQ(locks->unlockObj[std::size_t(i)]->transform().localPosition(), Vec3(0.0f)) << names[i] << ": on its item";
  }
  EXPECT_EQ(shownLocks(), "LLLLLLLLL");
  EXPECT_EQ(stored(), "(absent)") << "reading writes nothing";
}

TEST_F(ItemLocks, TheStoredListIsReadPieceByPiece) {
  // Pieces are split at commas and a bad one is skipped without losing the others: "2,,5" gives 2
  // and 5. In "1,2a, 4" both "2a" and " 4" are rejected, the latter for its leading space. An
  // empty string counts as one bad piece. 12 and -1 are whole numbers, so they stay in the list
  // without a warning, though no lock has such an index.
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
    // The log is shared by all the cases, so only lines written after this point may count as this
    // case's warning.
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

TEST_F(ItemLocks, OnlyAWatchedVideoUnlocksAndTheListIsWrittenWhole) {
  // Chinese is chosen because the alert counted at the end is the Chinese one.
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
  // Indices are kept in the order they were unlocked, not sorted.
  EXPECT_EQ(stored(), "2,0");
  EXPECT_EQ(shownLocks(), "-L-LLLLLL");

  // Two locks asked for before any answer: only the second one's video is answered.
  tapLock(5);
  // The second request takes the place of the first, so item 5 stays locked and only 7 joins the
  // list.
  tapLock(7);
  world.frames(1);
  EXPECT_EQ(stored(), "2,0,7");
  EXPECT_EQ(shownLocks(), "-L-LLLL-L");

  auto r = world.requests();
  // Five taps made five requests: item 2 twice, then 0, 5 and 7. Three of them ended in an unlock:
  // 2, 0 and 7.
  EXPECT_EQ(std::count(r.begin(), r.end(), "TestADShowVideo unlock"), 5);
  EXPECT_EQ(std::count(r.begin(), r.end(), "ADShowAlert 道具解锁成功"), 3)
      << "one alert per unlock, none for the closed one";

  open();  // the garage again: the unlocked items stay unlocked
  EXPECT_EQ(locks->unlockArr, (std::vector<int>{2, 0, 7}));
  EXPECT_EQ(shownLocks(), "-L-LLLL-L");
}

TEST_F(ItemLocks, AMissingItemIsNamedAndKeepsTheOthersInPlace) {
  std::string scene = garageScene();
  // The five characters replaced include the quotes, so the name is matched whole.
  scene.replace(scene.find("\"S_8\""), 5, "\"S_X\"");
  world.writeScene("menu", scene);
  open();
  EXPECT_TRUE(world.logged("btnUnclok: no object named \"S_8\" to lock (item 3)"));
  ASSERT_EQ(locks->unlockObj.size(), 9u);
  // The empty entry holds its place. If it were dropped, S_9 would move from index 4 to 3 and
  // stored indices would point at the wrong items.
  EXPECT_EQ(locks->unlockObj[3], nullptr);
  EXPECT_EQ(locks->unlockObj[4]->parent()->name(), "S_9");
}

}  // namespace
}  // namespace bay::test
