// The order in which the engine calls component handlers.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/recorder.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

using Journal = std::vector<std::string>;

// Recorder::journal is static and outlasts each test, so a fixture must start by emptying it.
// Members are built before the constructor body runs, so the clear also drops anything recorded
// while world was being set up.
class Lifecycle : public ::testing::Test {
protected:
  Lifecycle() { Recorder::journal.clear(); }
  TestWorld world{registerRecorder};
  // Returns what was recorded since the previous take(). The clear is needed because a moved-from
  // vector is valid but has no promised contents.
  Journal take() {
    Journal j = std::move(Recorder::journal);
    Recorder::journal.clear();
    return j;
  }
  // The name serves as both the object's name and its component's label, so journal entries and
  // scene lookups use the same word. The extra text is spliced in straight after the label, inside
  // the component, so it must begin with a comma.
  static std::string recorder(const std::string& name, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Recorder", "label": ")" + name + "\"" + extra +
           "}]}";
  }
};

// A instantiates C from its own created handler, which nests C's whole start-up between A:created
// and A:instantiated. B is not created until A is enabled.
TEST_F(Lifecycle, LoadInstantiatesInsideCreatedThenFrameRunsInContractOrder) {
  world.writeTemplate("c", R"({"object": )" + recorder("C") + "}");
  world.writeScene("order",
                   R"({"objects": [)" + recorder("A", R"(, "spawnOnCreated": "c")") + "," + recorder("B") + "]}");
  ASSERT_TRUE(world.engine->loadScene("order"));
  // C's created and enabled run inside A's instantiating call, before A is enabled.
  EXPECT_EQ(take(),
            (Journal{"A:created", "C:created", "C:enabled", "A:instantiated", "A:enabled", "B:created", "B:enabled"}));

  // The first object is the one told: the journal gains "B:trigger A" and no matching entry for A.
  // The contact waits in the queue until the step of the next frame has run.
  world.physics.queueTriggerEnter(*world.scene().find("B"), *world.scene().find("A"));
  world.engine->frame(0.02f);  // exactly one physics step
  // Starts come in the order of enabling, so C precedes A. The phases after them go in the order
  // the objects joined the scene: A, then C, then B.
  EXPECT_EQ(take(),
            (Journal{"C:start", "A:start", "B:start",                 // before the first step
                     "A:fixed", "C:fixed", "B:fixed", "B:trigger A",  // contacts after the step
                     "A:frame", "C:frame", "B:frame", "A:late", "C:late", "B:late", "A:draw", "C:draw", "B:draw"}));
  EXPECT_EQ(world.physics.steps, 1);
}

TEST_F(Lifecycle, ObjectInstantiatedDuringAFrameStartsBeforeItsFirstStepOrFrame) {
  world.writeTemplate("late", R"({"object": )" + recorder("L") + "}");
  world.writeScene("s", R"({"objects": [)" + recorder("A", R"(, "spawnOnFrame": "late")") + "]}");
  ASSERT_TRUE(world.engine->loadScene("s"));
  // 0.01 is half a physics step, so the time is carried over. The next frame's 0.02 makes 0.03,
  // which gives one step and leaves 0.01.
  world.engine->frame(0.01f);  // no physics step this frame
  Journal first = take();
  EXPECT_EQ(std::count(first.begin(), first.end(), "L:frame"), 0) << "joined during the frame phase";
  EXPECT_NE(std::find(first.begin(), first.end(), "L:created"), first.end());
  world.engine->frame(0.02f);
  Journal second = take();
  // Stops the test here if fewer than two entries came, since the indexing below would run past
  // the end.
  ASSERT_GE(second.size(), 2u);
  // A started in the first frame, so L's start is the only one pending, and it must come before
  // the step that A:fixed belongs to.
  EXPECT_EQ(second[0], "L:start");
  EXPECT_EQ(second[1], "A:fixed");
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfThePhase) {
  world.writeScene("s", R"({"objects": [)" + recorder("A", R"(, "destroyOnFrame": "B")") + "," + recorder("B") + "]}");
  ASSERT_TRUE(world.engine->loadScene("s"));
  // Throws away the entries from loading, so that the journal read below covers the frame alone.
  take();
  world.engine->frame(0.01f);
  Journal j = take();
  // An absent entry yields j.size(), which is less than no other position. The left-hand entry of
  // each comparison must therefore really have been recorded.
  auto at = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
  EXPECT_LT(at("A:destroy B"), at("B:frame")) << "B still gets this phase's frame";
  EXPECT_LT(at("B:frame"), at("B:disabled"));
  EXPECT_LT(at("B:disabled"), at("B:destroyed"));
  // The removal is done between two phases of the same frame, not at the end of the frame: B is
  // already destroyed when the late phase reaches A.
  EXPECT_LT(at("B:destroyed"), at("A:late"));
  EXPECT_EQ(std::count(j.begin(), j.end(), "B:late"), 0);
  EXPECT_EQ(world.scene().find("B"), nullptr);
}

TEST_F(Lifecycle, SceneLoadHappensLastAndKeepsObjectsMarkedToSurvive) {
  // The surviving object is named Keep but its component is labelled K, so the journal is searched
  // for K and the scene for Keep.
  world.writeScene(
      "one", R"({"objects": [)" + recorder("A", R"(, "loadOnFrame": "two")") + "," +
                 R"({"name": "Keep", "keepAcrossLoads": true, "components": [{"type": "Recorder", "label": "K"}]}]})");
  world.writeScene("two", R"({"objects": [)" + recorder("N") + "]}");
  ASSERT_TRUE(world.engine->loadScene("one"));
  take();
  world.engine->frame(0.01f);
  Journal j = take();
  auto at = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
  // The load is asked for in the frame phase, yet A still goes through late and draw before it is
  // disabled.
  EXPECT_LT(at("A:draw"), at("A:disabled")) << "the frame finishes before the load";
  EXPECT_LT(at("A:destroyed"), at("N:created"));
  EXPECT_EQ(std::count(j.begin(), j.end(), "K:destroyed"), 0);
  EXPECT_EQ(world.scene().name(), "two");
  EXPECT_NE(world.scene().find("Keep"), nullptr);
  EXPECT_EQ(world.scene().find("A"), nullptr);
}

TEST_F(Lifecycle, ActivationRunsCreatedOnceAndEnabledEachTime) {
  world.writeScene("s", R"({"objects": [{"name": "P", "active": false, "children": [)" + recorder("C") + "]}]}");
  ASSERT_TRUE(world.engine->loadScene("s"));
  EXPECT_TRUE(take().empty()) << "nothing is created under an inactive parent";
  // P is inactive, so it has to be fetched by findPath, which reaches inactive objects too.
  Object* p = world.scene().findPath("P");
  p->setActive(true);
  EXPECT_EQ(take(), (Journal{"C:created", "C:enabled"}));
  p->setActive(false);
  EXPECT_EQ(take(), (Journal{"C:disabled"}));
  EXPECT_EQ(world.scene().find("C"), nullptr) << "find sees active objects only";
  EXPECT_EQ(world.scene().findAll("C").size(), 1u);
  // A second activation brings only C:enabled, because created has already run once for this
  // component.
  p->setActive(true);
  EXPECT_EQ(take(), (Journal{"C:enabled"}));
  auto* rec = world.scene().find("C")->getComponent<Recorder>();
  // No frame has run yet, so C's start is still pending when it is disabled. The entry this call
  // causes stays in the journal and is the first one read after the frame.
  rec->setEnabled(false);
  world.engine->frame(0.01f);
  Journal j = take();
  EXPECT_EQ(j.front(), "C:disabled");
  EXPECT_EQ(std::count(j.begin(), j.end(), "C:start"), 0) << "a disabled component does not start";
}

TEST_F(Lifecycle, TimeScaleZeroRunsFramesWithZeroTimeAndNoPhysics) {
  world.writeScene("s", R"({"objects": [)" + recorder("A") + "]}");
  ASSERT_TRUE(world.engine->loadScene("s"));
  world.engine->time().setTimeScale(0.0f);
  take();
  // Ten frames of 0.05 add 0.5 to real time but nothing to game time.
  world.frames(10, 0.05f);
  Journal j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "A:fixed"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "A:frame"), 10);
  EXPECT_EQ(world.scene().find("A")->getComponent<Recorder>()->lastFrameTime, 0.0f);
  EXPECT_EQ(world.physics.steps, 0);
  EXPECT_DOUBLE_EQ(world.engine->time().gameTime(), 0.0);
  EXPECT_NEAR(world.engine->time().realTime(), 0.5, 1e-6);
  world.engine->time().setTimeScale(1.0f);
  // 0.05 at normal scale holds two steps of 0.02. More than two would mean that time from the
  // stopped frames had been saved up.
  world.frames(1, 0.05f);
  EXPECT_EQ(world.physics.steps, 2);
}

TEST_F(Lifecycle, LookupsByNameTagTypeAndPath) {
  // The two Cones differ in being active, which tells the lookups apart: findAllWithTag counts
  // one, findAll counts both.
  world.writeScene("s", R"({"objects": [
    {"name": "Car_0", "tag": "Player", "children": [{"name": "Wheel", "tag": "wheel"}]},
    {"name": "Cone", "tag": "engel", "active": false},
    {"name": "Cone", "tag": "engel", "components": [{"type": "Recorder", "label": "cone"}]}]})");
  ASSERT_TRUE(world.engine->loadScene("s"));
  Scene& s = world.scene();
  EXPECT_EQ(s.findWithTag("Player"), s.find("Car_0"));
  EXPECT_EQ(s.find("Car_0/Wheel"), s.find("Wheel"));
  EXPECT_EQ(s.findAllWithTag("engel").size(), 1u);
  EXPECT_EQ(s.findAll("Cone").size(), 2u);
  ASSERT_NE(s.findComponent<Recorder>(), nullptr);
  EXPECT_EQ(s.findComponent<Recorder>()->label, "cone");
  // Wheel's own state is not touched, but an inactive parent is enough to hide it from find, while
  // findPath still reaches it.
  s.find("Car_0")->setActive(false);
  EXPECT_EQ(s.find("Car_0/Wheel"), nullptr);
  EXPECT_NE(s.findPath("Car_0/Wheel"), nullptr);
}

// Types that handle some of the frame's handlers: only those reach them, in the scene's order,
// whether the type overrides a handler itself or takes its base's.
class Stepper : public Component {
public:
  std::string label = "?";
  static void describe(Describe<Stepper>& d) { d.field("label", &Stepper::label); }
  void onFixedStep() override { Recorder::journal.push_back(label + ":fixed"); }
};
// Overrides only the late frame and inherits the fixed step, so its mask must hold both bits.
class LateStepper : public Stepper {
public:
  // The label is a member of the base, so this pointer to member has the base's type even though
  // it is written through the derived class.
  static void describe(Describe<LateStepper>& d) { d.field("label", &LateStepper::label); }
  void onLateFrame() override { Recorder::journal.push_back(label + ":late"); }
};
class Quiet : public Component {
public:
  static void describe(Describe<Quiet>&) {}
};

void registerHandlerTypes(Registry& r) {
  registerRecorder(r);
  r.component<Stepper>("Stepper");
  r.component<LateStepper>("LateStepper");
  r.component<Quiet>("Quiet");
}

TEST(FrameHandlers, EachTypeIsCalledForTheHandlersItOrItsBasesOverride) {
  TestWorld world{registerHandlerTypes};
  struct Case {
    const char* type;
    unsigned handlers;
  };
  // The expected masks are exact, so a bit too many fails as surely as one too few. Quiet
  // overrides nothing and must have none.
  const Case cases[] = {
      {"Quiet", 0u},
      {"Stepper", kFixedStepHandler},
      {"LateStepper", kFixedStepHandler | kLateFrameHandler},
      {"Recorder", kFixedStepHandler | kFrameHandler | kLateFrameHandler | kImmediateDrawHandler},
  };
  for (const Case& c : cases) {
    const ComponentType* type = world.registry.find(c.type);
    ASSERT_NE(type, nullptr) << c.type;
    EXPECT_EQ(type->frameHandlers, c.handlers) << c.type;
  }

  // The steps and the late frames of a frame, and the starts before them.
  auto frame = [&] {
    // One call is one physics step. Other entries, such as created, frame and draw, are filtered
    // out, which keeps the expected lists short.
    Recorder::journal.clear();
    world.engine->frame(0.02f);
    Journal kept;
    for (const std::string& e : Recorder::journal)
      for (const char* what : {":start", ":fixed", ":late"})
        if (e.ends_with(what)) kept.push_back(e);
    return kept;
  };
  world.writeTemplate("late", R"({"object": {"name": "L", "components": [{"type": "LateStepper", "label": "L"}]}})");
  // Only Recorder writes a start entry, so A and B show none. L is absent from the whole first
  // frame, its late phase included. In the second it follows C, because it joined last, and A is
  // gone.
  world.writeScene("s", R"({"objects": [
      {"name": "A", "components": [{"type": "Stepper", "label": "A"}, {"type": "Quiet"}]},
      {"name": "B", "components": [{"type": "LateStepper", "label": "B"}]},
      {"name": "C", "components": [{"type": "Recorder", "label": "C", "spawnOnFrame": "late", "destroyOnFrame": "A"}]}]})");
  ASSERT_TRUE(world.engine->loadScene("s"));
  // L joins in C's frame and waits for the next phase; A goes at the end of that phase.
  EXPECT_EQ(frame(), (Journal{"C:start", "A:fixed", "B:fixed", "C:fixed", "B:late", "C:late"}));
  EXPECT_EQ(frame(), (Journal{"B:fixed", "C:fixed", "L:fixed", "B:late", "C:late", "L:late"}));
}

}  // namespace
}  // namespace bay::test
