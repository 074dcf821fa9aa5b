// Rewarded unlocks read back at the menu's start, as after a restart (the statics start false
// and only the store says what was unlocked), and the unlock and coins panels.
#include <gtest/gtest.h>

#include "engine/core/scene_ref_resolver.h"
#include "game_registry.h"
#include "menu/mode_unlocks.h"
#include "platform/store.h"
#include "publisher/ad_show.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

// ModeLocks puts a string in the store, loads this scene and runs one frame, in which Reward_Free
// reads the store and hides the locks of unlocked modes. The results are held in the static
// ModeUnlocks flags, which outlast scenes and tests, so each case sets them and the fixture clears
// them. AdPanels looks up panel operations by name in the registry and calls them one after
// another on the same two panels.
constexpr const char* kModesScene = R"({"objects": [
  {"name": "Modes", "components": [{"type": "Reward_Free", "Lock_free": "Modes/F", "Lock_drift": "Modes/D", "Lock_stunt": "Modes/S"}],
   "children": [{"name": "F"}, {"name": "D"}, {"name": "S"}]}]})";

class ModeLocks : public ::testing::Test {
protected:
  ModeLocks() {
    startGame(world.engine->publisher());
    world.writeScene("menu", kModesScene);
  }
  // Both the AdShow binding and the three flags are static. Left set, an unlocked flag would carry
  // over into the next test.
  ~ModeLocks() override {
    AdShow::bind(nullptr);
    ModeUnlocks::izlendimi_free = ModeUnlocks::izlendimi_drift = ModeUnlocks::izlendimi_stunt = false;
  }
  bool shown(const char* path) { return world.scene().findPath(path)->activeSelf(); }
  TestWorld world{[](Registry& r) { registerGame(r); }, true};
};

TEST_F(ModeLocks, OnlyAStoredOneUnlocksAndTheLockIsGoneBeforeTheFirstFrame) {
  // Only the exact string "1" unlocks: "11" and " 1" do not. The last two cases show that the
  // store can switch a flag on but not off: a mode unlocked earlier in the run stays so with "0"
  // stored or with no key.
  struct Case {
    const char* stored;  // "izlendimi_stunt", nullptr: absent
    bool flagBefore;     // already unlocked earlier in this run
    bool unlocked;
  } cases[] = {
      {"1", false, true},   {nullptr, false, false}, {"", false, false}, {"0", false, false},
      {"11", false, false}, {" 1", false, false},    {"0", true, true},  {nullptr, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("stored ") + (c.stored ? "\"" + std::string(c.stored) + "\"" : "absent") +
                 (c.flagBefore ? ", already unlocked" : ""));
    ModeUnlocks::izlendimi_free = ModeUnlocks::izlendimi_drift = false;
    // Set before the load, because the menu's start combines this flag with what it reads from the
    // store.
    ModeUnlocks::izlendimi_stunt = c.flagBefore;
    if (c.stored)
      world.store->setString("izlendimi_stunt", c.stored);
    else
      world.store->deleteKey("izlendimi_stunt");
    ASSERT_TRUE(world.engine->loadScene("menu"));
    world.frames(1);  // the first frame starts the menu before it draws
    EXPECT_EQ(ModeUnlocks::izlendimi_stunt, c.unlocked);
    EXPECT_EQ(shown("Modes/S"), !c.unlocked);
    // The other two modes have nothing stored, so their locks must stay whatever happens to the
    // stunt one.
    EXPECT_TRUE(shown("Modes/F"));
    EXPECT_TRUE(shown("Modes/D"));
    EXPECT_EQ(world.store->hasKey("izlendimi_free"), false) << "reading writes nothing";
  }
}

// The unlock and coins panels: shown with AdCom, hidden with AdLevelChoose, the event first.
TEST(AdPanels, ReportTheirEventThenShowOrHide) {
  TestWorld world{[](Registry& r) { registerGame(r); }, true};
  startGame(world.engine->publisher());
  // Both panels start inactive, so ShowPanel has a real change to make.
  world.writeScene("menu", R"({"objects": [
    {"name": "Unlock", "active": false, "components": [{"type": "UnlockPanel"}]},
    {"name": "Coins", "active": false, "components": [{"type": "GetCoinsPanel"}]}]})");
  ASSERT_TRUE(world.engine->loadScene("menu"));
  world.frames(1);
  // The order of the rows matters, since a panel keeps its state from one row to the next.
  // UnLockSkin and GetCoins come after ShowPanel, so "shown" there means they left the panel open.
  struct Case {
    const char* panel;
    const char* op;
    bool shownAfter;
    const char* request;
  } cases[] = {
      {"Unlock", "ShowPanel", true, "ADShowNative 101"},
      {"Unlock", "UnLockSkin", true, nullptr},
      {"Unlock", "HidePanel", false, "ADShowNative 105"},
      {"Coins", "ShowPanel", true, "ADShowNative 101"},
      {"Coins", "GetCoins", true, nullptr},
      {"Coins", "HidePanel", false, "ADShowNative 105"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + "." + c.op);
    Object* panel = world.scene().findPath(c.panel);
    // The scene gives each panel a single component, so the first one is the panel's own.
    Component* component = panel->components().front().get();
    const ComponentType* type = world.registry.find(component->typeName());
    ASSERT_NE(type, nullptr);
    // Finding the operation by name also checks that it is registered under that name, not just
    // that the C++ method exists.
    const OperationInfo* op = type->operation(c.op);
    ASSERT_NE(op, nullptr);
    // Requests pile up over the rows, so each row compares with the count from just before its own
    // call.
    std::size_t before = world.requests().size();
    SceneRefResolver refs(world.scene(), world.registry);
    // These operations are called without an argument, hence the nullopt.
    op->call(component, std::nullopt, refs);
    auto after = world.requests();
    if (c.request) {
      ASSERT_EQ(after.size(), before + 1);
      EXPECT_EQ(after.back(), c.request);
    } else {
      EXPECT_EQ(after.size(), before) << "does nothing";
    }
    EXPECT_EQ(panel->activeSelf(), c.shownAfter);
  }
  // The publisher goes away with this test's world, so the static binding is cleared first.
  AdShow::bind(nullptr);
}

}  // namespace
}  // namespace bay::test
