// Routines: when they resume, and that a stopped routine never does.
#include <gtest/gtest.h>

#include <memory>

#include "platform/time.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

// Records each step as "name@frame", so one vector compare checks both the order of the steps and
// the frame each ran in. Frame 0 means the step ran before the test advanced any frame.
class Waiter : public Component {
public:
  std::vector<std::string> events;
  static void describe(Describe<Waiter>&) {}

  void note(const std::string& e) { events.push_back(e + "@" + std::to_string(time().frameCount())); }

  Routine gameThenReal() {
    note("begin");
    co_await NextFrame{};
    note("next");
    co_await WaitSeconds{0.1};
    note("game");
    co_await WaitRealSeconds{0.1};
    note("real");
  }
  // The name is taken by value because the coroutine keeps its own copy across waits. A reference
  // would dangle after the first wait, since the string made from "a" dies with the starting
  // statement.
  Routine ticker(std::string name) {
    for (;;) {
      co_await NextFrame{};
      note(name);
    }
  }
  Routine child() {
    note("child");
    co_await WaitSeconds{0.05};
    note("child done");
  }
  Routine parent() {
    co_await child();
    note("parent after child");
    RoutineHandle h = startRoutine(child());
    co_await h;
    note("parent after handle");
    co_await WaitUntil{[this] { return flag; }};
    note("parent after flag");
  }
  // The stop comes from inside the running body, so control returns here once more. The routine
  // must then end at its next wait.
  Routine stopsItself() {
    note("a");
    stopAllRoutines();
    co_await NextFrame{};
    note("never");
  }
  // The wait comes first so that the exception leaves the body during a later frame, not inside
  // startRoutine.
  Routine throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
  bool flag = false;
};

void registerWaiter(Registry& r) { r.component<Waiter>("Waiter"); }

class Routines : public ::testing::Test {
protected:
  // a1 and a2 share object A while b is alone on B, so a test can tell stopping one component from
  // stopping a whole object.
  Routines() {
    world.writeScene("s", R"({"objects": [{"name": "A", "components": [{"type": "Waiter"}, {"type": "Waiter"}]},
                                            {"name": "B", "components": [{"type": "Waiter"}]}]})");
    EXPECT_TRUE(world.engine->loadScene("s"));
    auto all = world.scene().findComponents<Waiter>();
    a1 = all[0], a2 = all[1], b = all[2];
  }
  TestWorld world{registerWaiter};
  Waiter *a1, *a2, *b;
};

TEST_F(Routines, RunToFirstWaitAtOnceThenResumeWhenTheWaitIsOver) {
  a1->startRoutine(a1->gameThenReal());
  EXPECT_EQ(a1->events, (std::vector<std::string>{"begin@0"}));
  world.frames(8, 0.05f);  // 0.1 s of game time is over in the third frame after "next"
  // Two frames of 0.05 s fill each 0.1 s wait: frame 1 to 3 in game time, then 3 to 5 in real
  // time.
  EXPECT_EQ(a1->events, (std::vector<std::string>{"begin@0", "next@1", "game@3", "real@5"}));
}

TEST_F(Routines, TimeScaleZeroFreezesGameTimeWaitsButNotRealTimeWaits) {
  world.engine->time().setTimeScale(0.0f);
  // The component is a parameter, not a capture: parameters are copied into the coroutine, but
  // captures live in the lambda object, which is gone after this statement.
  a1->startRoutine([](Waiter* w) -> Routine {
    co_await WaitSeconds{0.1};
    w->note("game");
  }(a1));
  b->startRoutine([](Waiter* w) -> Routine {
    co_await WaitRealSeconds{0.1};
    w->note("real");
  }(b));
  world.frames(20, 0.05f);
  EXPECT_TRUE(a1->events.empty());
  EXPECT_EQ(b->events, (std::vector<std::string>{"real@2"}));
  world.engine->time().setTimeScale(1.0f);
  world.frames(2, 0.05f);
  // Frames kept counting while game time stood still, so the 0.1 s wait starts to fill at frame 21
  // and is over at 22.
  EXPECT_EQ(a1->events, (std::vector<std::string>{"game@22"}));
}

TEST_F(Routines, DeactivatedOrDestroyedObjectsNeverResume) {
  a1->startRoutine(a1->ticker("a"));
  b->startRoutine(b->ticker("b"));
  world.frames(1);
  Object* a = world.scene().find("A");
  a->setActive(false);
  a->setActive(true);  // coming back does not restart it
  world.frames(3);
  EXPECT_EQ(a1->events, (std::vector<std::string>{"a@1"}));
  world.scene().destroy(world.scene().find("B"));
  world.frames(3);  // b is gone: nothing may touch it, and nothing crashes
  // Zero covers both tickers: the one stopped by deactivation and the one whose object was
  // destroyed. b itself must not be read any more.
  EXPECT_EQ(world.engine->routines().count(), 0u);
}

TEST_F(Routines, StopAllStopsOnlyThatComponentsRoutines) {
  a1->startRoutine(a1->ticker("1"));
  RoutineHandle keep = a2->startRoutine(a2->ticker("2"));
  a1->stopAllRoutines();
  world.frames(2);
  EXPECT_TRUE(a1->events.empty());
  EXPECT_EQ(a2->events.size(), 2u);
  a2->stopRoutine(keep);
  world.frames(2);
  EXPECT_EQ(a2->events.size(), 2u);
}

TEST_F(Routines, WaitForAnotherRoutineOrAConditionThenCarryOn) {
  a1->startRoutine(a1->parent());
  world.frames(12, 0.02f);
  // The child's 0.05 s takes three frames of 0.02 s (0.02, 0.04, 0.06). The parent goes on in the
  // frame its child ends, so the second child begins at 3 and ends at 6.
  EXPECT_EQ(a1->events, (std::vector<std::string>{"child@0", "child done@3", "parent after child@3", "child@3",
                                                  "child done@6", "parent after handle@6"}));
  a1->flag = true;
  world.frames(1, 0.02f);
  EXPECT_EQ(a1->events.back(), "parent after flag@13");
}

TEST_F(Routines, ARoutineThatStopsItselfOrThrowsEnds) {
  a1->startRoutine(a1->stopsItself());
  a2->startRoutine(a2->throws());
  world.frames(3);
  EXPECT_EQ(a1->events, (std::vector<std::string>{"a@0"}));
  // The exception ends only its routine: it is logged, and world.frames returns normally.
  EXPECT_TRUE(world.logged("failed: boom"));
  EXPECT_EQ(world.engine->routines().count(), 0u);
}

// GCC 12 destroys temporaries of a co_await operand twice; these are the forms that stay sound
// there (the sanitizer build catches a double free in either).
TEST_F(Routines, ConditionsThatCaptureMuchOrOwnWhatTheyWatchAreReleasedOnce) {
  bool a = false, b = false, c = false;
  a1->startRoutine([](bool* a, bool* b, bool* c, Waiter* w) -> Routine {
    co_await WaitUntil{[a, b, c] { return *a && *b && *c; }};  // stored on the heap by std::function
    w->note("all three");
  }(&a, &b, &c, a1));
  auto watched = std::make_shared<bool>(false);
  std::weak_ptr<bool> seen = watched;
  a2->startRoutine([](std::shared_ptr<bool> flag, Waiter* w) -> Routine {
    auto ready = [flag] { return *flag; };  // named: a lambda temporary that owns would be released twice
    co_await WaitUntil{ready};
    w->note("flag");
  }(watched, a2));
  world.frames(1);
  a = b = c = true;
  *watched = true;
  world.frames(2);
  EXPECT_EQ(a1->events, (std::vector<std::string>{"all three@2"}));
  EXPECT_EQ(a2->events, (std::vector<std::string>{"flag@2"}));
  EXPECT_EQ(world.engine->routines().count(), 0u);
  // A higher count would mean that the finished routine or its stored condition still holds a
  // copy, a lower one that a copy was released twice.
  EXPECT_EQ(seen.use_count(), 1);  // only ours is left
}

TEST_F(Routines, NotStartedOnAnInactiveObject) {
  world.scene().find("A")->setActive(false);
  EXPECT_FALSE(a1->startRoutine(a1->ticker("x")));
  EXPECT_TRUE(world.logged("routine not started"));
}

}  // namespace
}  // namespace bay::test
