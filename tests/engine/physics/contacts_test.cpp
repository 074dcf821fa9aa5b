// Contact handlers after each physics step: enter, stay and exit for collisions and triggers,
// on both objects of a collider and its body, with the other collider's name and tag.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/physics_scene.h"

namespace bay::test {
namespace {

// Notes every contact handler call as "Self: trigger enter Other#tag".
class ContactLog : public Component {
public:
  // Shared by all ContactLog components, so the order of the lines is the order in which handlers
  // ran across different objects, which a log per object could not show.
  static std::vector<std::string> lines;
  Object* deactivateOnEnter = nullptr;  // deactivated from inside the first enter handler

  static void describe(Describe<ContactLog>& d) { d.field("deactivateOnEnter", &ContactLog::deactivateOnEnter); }

  void note(const char* what, const Contact& c) {
    lines.push_back(object().name() + ": " + what + " " + c.other->name() + "#" + c.other->tag());
    // A contact may come without a collider. When there is one, the reported object has to be the
    // collider's own object and not that of the body it hangs from: a hit on Car/Bumper reports
    // Bumper, not Car.
    if (c.otherCollider) {
      EXPECT_EQ(&c.otherCollider->object(), c.other);
    }
  }
  void onTriggerEnter(const Contact& c) override {
    // Noted before act(), so the enter line stands ahead of whatever the deactivation causes to be
    // logged.
    note("trigger enter", c);
    act();
  }
  void onTriggerStay(const Contact& c) override { note("trigger stay", c); }
  void onTriggerExit(const Contact& c) override { note("trigger exit", c); }
  void onCollisionEnter(const Contact& c) override {
    note("collision enter", c);
    // Kept from the latest collision enter; stay and exit leave it alone, so a test can read it
    // many steps after the landing.
    lastNormal = c.normal;
    act();
  }
  void onCollisionStay(const Contact& c) override { note("collision stay", c); }
  void onCollisionExit(const Contact& c) override { note("collision exit", c); }
  Vec3 lastNormal{0.0f};

private:
  void act() {
    // The exchange empties the field before setActive runs, so a later enter, or one raised from
    // within the deactivation, finds null and does nothing.
    if (deactivateOnEnter) std::exchange(deactivateOnEnter, nullptr)->setActive(false);
  }
};
std::vector<std::string> ContactLog::lines;

void registerContactLog(Registry& r) { r.component<ContactLog>("ContactLog"); }

// A fragment of scene JSON that the tests join with commas into an object's component list. Both
// objects of a pair need it for both sides to be heard.
const std::string kLog = R"({"type": "ContactLog"})";

class Contacts : public ::testing::Test {
protected:
  // The list is static and outlives the fixture, so lines left by an earlier test in the same
  // process would otherwise be counted here.
  Contacts() { ContactLog::lines.clear(); }
  // Hands over what has been logged and leaves the list empty, so a second take() in a test sees
  // just what later steps added.
  std::vector<std::string> take() { return std::exchange(ContactLog::lines, {}); }
  // Matches whole lines and ignores order, so a wrong tag or handler counts as zero rather than as
  // a near match.
  int count(const std::vector<std::string>& lines, const std::string& line) {
    return int(std::count(lines.begin(), lines.end(), line));
  }
  TestWorld world{registerContactLog};
};

// The floor's top is at y = 0 and the box's underside at 0.5, so the box has half a metre to fall
// before the enter. Asking for more than 30 stays out of 60 steps leaves room for that fall.
TEST_F(Contacts, BoxLandingTouchesStaysAndLeavesWithBothSidesTold) {
  loadObjects(
      world,
      object("Floor", Vec3(0, -0.5f, 0), boxCollider(Vec3(50, 1, 50)) + "," + kLog, R"(, "tag": "engel")") + "," +
          object("Box", Vec3(0, 1, 0), boxCollider(Vec3(1)) + "," + body(1) + "," + kLog, R"(, "tag": "Player")"));
  steps(world, 60);
  auto lines = take();
  EXPECT_EQ(count(lines, "Box: collision enter Floor#engel"), 1);
  EXPECT_EQ(count(lines, "Floor: collision enter Box#Player"), 1);
  EXPECT_GT(count(lines, "Box: collision stay Floor#engel"), 30) << "every step while it rests";
  // Each side gets the normal from its own point of view, so the same contact reads +1 on the box
  // and -1 on the floor.
  EXPECT_EQ(world.scene().find("Box")->getComponent<ContactLog>()->lastNormal.y, 1.0f)
      << "pointing away from the floor";
  EXPECT_EQ(world.scene().find("Floor")->getComponent<ContactLog>()->lastNormal.y, -1.0f);

  // At y = 5 the underside is 4.5 m above the floor, well clear after a single step.
  bodyOf(world, "Box").teleport(Vec3(0, 5, 0), headingRotation(0));
  steps(world, 1);
  lines = take();
  // Sorted because it does not matter here which side is told first. Comparing the whole list also
  // rules out a stray stay or a second exit.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"Box: collision exit Floor#engel", "Floor: collision exit Box#Player"}));
}

// The car has the body and no collider, the bumper the collider and no body. One landing therefore
// gives two enters on the car's side, one for each of those objects, and a single one on the
// cone's side. The bumper has no tag of its own and reports Untagged; it does not take Player from
// its parent.
TEST_F(Contacts, ChildColliderReportsToItsObjectAndItsBodysObject) {
  std::string car = R"({"name": "Car", "tag": "Player", "position": [0, 1, 0], "components": [)" + body(100) + "," +
                    kLog + R"(], "children": [{"name": "Bumper", "components": [)" + boxCollider(Vec3(2, 1, 1)) + "," +
                    kLog + "]}]}";
  loadObjects(
      world,
      object("Cone", Vec3(0, -0.5f, 0), boxCollider(Vec3(20, 1, 20)) + "," + kLog, R"(, "tag": "engel")") + "," + car);
  steps(world, 40);
  auto lines = take();
  EXPECT_EQ(count(lines, "Bumper: collision enter Cone#engel"), 1);
  EXPECT_EQ(count(lines, "Car: collision enter Cone#engel"), 1);
  EXPECT_EQ(count(lines, "Cone: collision enter Bumper#Untagged"), 1)
      << "the other collider's object, by its own name and tag";
  EXPECT_EQ(world.scene().find("Car/Bumper")->getComponent<Collider>()->attachedRigidbody(), &bodyOf(world, "Car"));
}

// Gate and car are together 1.2 m deep along the path. At 400 m/s any step longer than 3 ms
// carries the car further than that, so it can be in front of the gate at one step and behind it
// at the next without ever being seen to overlap. Enter and exit must still both come, once each.
TEST_F(Contacts, FastBodyThroughATriggerEntersAndExitsOnceAtAnySpeed) {
  for (float speed : {2.0f, 40.0f, 400.0f}) {
    ContactLog::lines.clear();
    loadObjects(world,
                object("Gate", Vec3(0, 1, 0), boxCollider(Vec3(6, 3, 0.2f), R"(, "isTrigger": true)") + "," + kLog,
                       R"(, "tag": "cp")") +
                    "," +
                    object("Car", Vec3(0, 1, -10),
                           boxCollider(Vec3(1, 1, 1)) + "," + body(1, R"(, "useGravity": false)") + "," + kLog,
                           R"(, "tag": "Player")"),
                "gate");
    bodyOf(world, "Car").setVelocity(Vec3(0, 0, speed));
    // Enough steps for 20 m, from z = -10 to about z = 10. The cast rounds down, and the extra
    // three steps make up for that and leave time for the exit to be told.
    steps(world, int(20.0f / speed / Time::kFixedStep) + 3);
    auto lines = take();
    EXPECT_EQ(count(lines, "Gate: trigger enter Car#Player"), 1) << "at " << speed << " m/s";
    EXPECT_EQ(count(lines, "Gate: trigger exit Car#Player"), 1) << "at " << speed << " m/s";
    EXPECT_EQ(count(lines, "Car: trigger enter Gate#cp"), 1) << "at " << speed << " m/s";
    EXPECT_EQ(count(lines, "Car: trigger exit Gate#cp"), 1) << "at " << speed << " m/s";
  }
}

TEST_F(Contacts, LeavingATriggerByAnyMeansGivesOneExit) {
  // The lambdas capture nothing, so they convert to plain function pointers and get the world as
  // their argument. The two flags say which side still hears the exit: an object that was
  // deactivated or destroyed hears nothing, while disabling just the collider leaves its object
  // active, so both sides hear.
  struct Case {
    const char* how;
    void (*leave)(TestWorld&);
    bool triggerHears;
    bool carHears;
  } cases[] = {
      {"the car deactivated", [](TestWorld& w) { w.scene().find("Car")->setActive(false); }, true, false},
      {"the car destroyed", [](TestWorld& w) { w.scene().destroy(w.scene().find("Car")); }, true, false},
      {"the trigger deactivated", [](TestWorld& w) { w.scene().find("Zone")->setActive(false); }, false, true},
      {"the trigger moved away", [](TestWorld& w) { w.scene().find("Zone")->transform().setPosition(Vec3(50, 0, 0)); },
       true, true},
      {"the trigger's collider disabled",
       [](TestWorld& w) { w.scene().find("Zone")->getComponent<Collider>()->setEnabled(false); }, true, true},
  };
  for (const Case& c : cases) {
    loadObjects(
        world,
        floorObject() + "," +
            object("Zone", Vec3(0, 1, 0), boxCollider(Vec3(4, 2, 4), R"(, "isTrigger": true)") + "," + kLog,
                   R"(, "tag": "fail")") +
            "," +
            object("Car", Vec3(0, 0.5f, 0), boxCollider(Vec3(1)) + "," + body(1) + "," + kLog, R"(, "tag": "Player")"),
        "zone");
    // The car starts inside the zone, so these steps bring the enter and some stays. The clear
    // that follows drops them, and what is counted later comes from the leaving alone.
    steps(world, 5);
    ContactLog::lines.clear();
    c.leave(world);
    // A second step would show an exit told twice, or an enter told again for a pair that is
    // already gone.
    steps(world, 2);
    auto lines = take();
    EXPECT_EQ(count(lines, "Zone: trigger exit Car#Player"), c.triggerHears ? 1 : 0) << c.how;
    EXPECT_EQ(count(lines, "Car: trigger exit Zone#fail"), c.carHears ? 1 : 0) << c.how;
    EXPECT_EQ(count(lines, "Zone: trigger enter Car#Player"), 0) << c.how;
  }
}

TEST_F(Contacts, TriggersFollowTheirRotatedShapeNotTheirBoundingBox) {
  // A long thin zone turned 45 degrees (its length runs towards +X -Z); one box sits on it, the
  // other inside its bounding box but off the zone.
  loadObjects(
      world,
      object("Zone", Vec3(0, 0, 0), boxCollider(Vec3(10, 1, 0.5f), R"(, "isTrigger": true)") + "," + kLog,
             R"(, "rotation": [0, 45, 0])") +
          "," +
          object("Near", Vec3(2.5f, 0, -2.5f), boxCollider(Vec3(0.5f)) + "," + body(1, R"(, "useGravity": false)")) +
          "," +
          object("Off", Vec3(2.5f, 0, 2.5f), boxCollider(Vec3(0.5f)) + "," + body(1, R"(, "useGravity": false)")));
  steps(world, 2);
  auto lines = take();
  EXPECT_EQ(count(lines, "Zone: trigger enter Near#Untagged"), 1);
  // Both boxes are 3.54 m from the zone's centre. Near lies along its length, which reaches 5 m;
  // Off lies straight across it, where the zone ends after 0.25 m. The turned zone's bounding box
  // reaches about 3.71 m along X and Z, so a test by bounding box would wrongly let Off in.
  EXPECT_EQ(count(lines, "Zone: trigger enter Off#Untagged"), 0);
}

// Kerb and Zone overlap at the origin but neither has a body, so no contact arises between them.
// The five boxes at x = -10, -6, -2, 2 and 6 are all inside the zone, and a kinematic body is
// enough for them to be noticed.
TEST_F(Contacts, StaticCollidersNeverTriggerAndTagsArriveExactly) {
  std::string objects =
      object("Kerb", Vec3(0, 0, 0), boxCollider(Vec3(1))) + "," +
      object("Zone", Vec3(0, 0, 0), boxCollider(Vec3(30, 2, 3), R"(, "isTrigger": true)") + "," + kLog);
  const char* tags[] = {"Player", "engel", "TrafficCar", "fail", "cp"};
  for (int i = 0; i < 5; ++i)
    objects += "," + object("B" + std::to_string(i), Vec3(-10 + 4.0f * float(i), 0, 0),
                            boxCollider(Vec3(0.5f)) + "," + body(1, R"(, "useGravity": false, "isKinematic": true)"),
                            std::string(R"(, "tag": ")") + tags[i] + "\"");
  loadObjects(world, objects);
  steps(world, 2);
  auto lines = take();
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(count(lines, "Zone: trigger enter B" + std::to_string(i) + "#" + tags[i]), 1) << tags[i];
  EXPECT_EQ(count(lines, "Zone: trigger enter Kerb#Untagged"), 0);
}

TEST_F(Contacts, AnEnterNotYetHeardIsDroppedWhenItsObjectGoesFirst) {
  // The box lands on the floor inside a zone in one step. The floor hears it first and
  // deactivates it: the floor hears it leave, the zone never hears of it at all.
  loadObjects(world, object("Floor", Vec3(0, -0.5f, 0), boxCollider(Vec3(50, 1, 50)) + "," + kLog) + "," +
                         object("Box", Vec3(0, 0.5f, 0), boxCollider(Vec3(1)) + "," + body(1) + "," + kLog) + "," +
                         object("Zone", Vec3(0, 0.5f, 0), boxCollider(Vec3(3), R"(, "isTrigger": true)") + "," + kLog));
  // Set after loading, as the box has to exist before the floor can point at it.
  world.scene().find("Floor")->getComponent<ContactLog>()->deactivateOnEnter = world.scene().find("Box");
  steps(world, 5);
  // The exact list also shows that the box, which logs too, hears nothing: it is inactive before
  // its own enter would be told. Floor and zone overlap as well, but without a body between them
  // they add no line.
  EXPECT_EQ(take(),
            (std::vector<std::string>{"Floor: collision enter Box#Untagged", "Floor: collision exit Box#Untagged"}));
}

}  // namespace
}  // namespace bay::test
