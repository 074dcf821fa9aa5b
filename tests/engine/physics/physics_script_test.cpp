// The scenario commands that reach bodies: velocity and print speed.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/automation/script_runner.h"
#include "support/physics_scene.h"

namespace bay::test {
namespace {

class PhysicsScript : public ::testing::Test {
protected:
  PhysicsScript() {
    // Without gravity the ball keeps its height of 5, so its path depends on the velocity command
    // alone. The wall has a collider and no body, which makes it the object the commands must
    // refuse.
    loadObjects(world, object("Ball", Vec3(0, 5, 0),
                              R"({"type": "SphereCollider", "radius": 0.5},)" + body(1, R"(, "useGravity": false)")) +
                           "," + object("Wall", Vec3(0, 0, 50), boxCollider(Vec3(1))));
  }
  ScriptRunner::Result run(const std::string& script) {
    // Several scripts may run in one test, so both streams are emptied first and a message is
    // compared without leftovers from the run before.
    out.str("");
    err.str("");
    ScriptRunner runner(*world.engine, out, err);
    return runner.run(script, "test.scn");
  }
  TestWorld world;
  std::ostringstream out, err;
};

// The numbers form a 3-4-5 triangle: 3 along X and 4 along Z give a speed of 5, and one second
// takes the ball from (0, 5, 0) to (3, 5, 4).
TEST_F(PhysicsScript, VelocitySetsTheBodyAndPrintSpeedReadsIt) {
  ASSERT_EQ(run("velocity Ball 3 0 4\nseconds 1\nprint speed Ball\nexpect near Ball 3 5 4 0.01\n"),
            ScriptRunner::Passed)
      << err.str();
  EXPECT_EQ(out.str(), "Ball speed 5 m/s\n");
}

TEST_F(PhysicsScript, ObjectsWithoutABodyAreNamed) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"velocity Wall 0 0 1", "test.scn:1: velocity Wall 0 0 1: object \"Wall\" has no Rigidbody\n"},
      {"print speed Wall", "test.scn:1: print speed Wall: object \"Wall\" has no Rigidbody\n"},
      {"velocity Nobody 0 0 1", "test.scn:1: velocity Nobody 0 0 1: no active object \"Nobody\"\n"},
      {"print speed Nobody", "test.scn:1: print speed Nobody: no active object \"Nobody\"\n"},
  };
  for (const Case& c : cases) {
    // A well-formed command that can't be carried out gives Failed; an argument that is not a
    // number, as in the last check, gives BadScript.
    EXPECT_EQ(run(c.line), ScriptRunner::Failed) << c.line;
    EXPECT_EQ(err.str(), c.message);
  }
  EXPECT_EQ(run("velocity Ball 1 x 0"), ScriptRunner::BadScript);
}

}  // namespace
}  // namespace bay::test
