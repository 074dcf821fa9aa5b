// Rigid bodies and colliders from scene data: resting on every kind of shape, following and
// pushing, teleports, field changes, drag, centre of mass, and no tunnelling for fast bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/collision_filter.h"
#include "support/physics_scene.h"

namespace bay::test {
namespace {

class Bodies : public ::testing::Test {
protected:
  TestWorld world;
};

struct RestCase {
  const char* name;
  std::string ground;   // components of a static object at the origin
  std::string falling;  // the dynamic object, named "Falling"
  float restY;          // where its origin comes to rest
};

// Starts at a height of 2, above every ground used below, so each shape has to fall and land.
std::string falling(const std::string& components) { return object("Falling", Vec3(0, 2, 0), components); }

TEST_F(Bodies, DynamicShapesComeToRestOnEveryKindOfStaticShape) {
  // The index order 0,2,1 makes the triangle's normal point up by the right-hand rule: the edges
  // (40,0,40) and (40,0,0) have the cross product (0,1600,0). The second triangle faces the same
  // way.
  const std::string quad = R"({"type": "MeshCollider", "vertices": [[-20,0,-20],[20,0,-20],[20,0,20],[-20,0,20]],
                               "triangles": [0,2,1, 0,3,2]})";
  const std::string hullCube =
      R"({"type": "ConvexHullCollider", "points": [[-0.5,-0.5,-0.5],[0.5,-0.5,-0.5],[0.5,0.5,-0.5],
      [-0.5,0.5,-0.5],[-0.5,-0.5,0.5],[0.5,-0.5,0.5],[0.5,0.5,0.5],[-0.5,0.5,0.5]]})";
  // One unit thick and centred at -0.5, which puts its top face at y = 0.
  const std::string slab = boxCollider(Vec3(40, 1, 40), R"(, "center": [0, -0.5, 0])");
  // The parent carries the body and has no collider of its own. Its shape comes from the two
  // children, whose centres are level with it, so it rests at half a child's height, 0.25.
  const std::string compound = R"({"name": "Falling", "position": [0, 2, 0], "components": [)" + body(2) +
                               R"(], "children": [{"name": "L", "position": [-1, 0, 0], "components": [)" +
                               boxCollider(Vec3(0.5f)) + R"(]}, {"name": "R", "position": [1, 0, 0], "components": [)" +
                               boxCollider(Vec3(0.5f)) + "]}]}";
  // Where the ground's top is at 0, the rest height is the shape's lower half: 0.3 for the lying
  // capsule's radius, 1.6 / 2 = 0.8 for the cylinder. The static hull's top is at 0.5, so the 0.4
  // box on it rests at 0.5 + 0.2 = 0.7.
  const RestCase cases[] = {
      {"box on a box", slab, falling(boxCollider(Vec3(1)) + "," + body(1)), 0.5f},
      {"sphere on a mesh", quad, falling(R"({"type": "SphereCollider", "radius": 0.4},)" + body(1)), 0.4f},
      {"capsule lying along X on a mesh", quad,
       falling(R"({"type": "CapsuleCollider", "radius": 0.3, "height": 2, "direction": "X"},)" + body(1)), 0.3f},
      {"upright cylinder on a box", slab,
       falling(R"({"type": "CylinderCollider", "radius": 0.5, "height": 1.6},)" + body(1)), 0.8f},
      {"hull cube on a mesh", quad, falling(hullCube + "," + body(1)), 0.5f},
      {"box on a wide static cylinder",
       R"({"type": "CylinderCollider", "radius": 10, "height": 2, "center": [0,-1,0]})",
       falling(boxCollider(Vec3(1)) + "," + body(1)), 0.5f},
      {"box on a static hull", hullCube, falling(boxCollider(Vec3(0.4f)) + "," + body(1)), 0.7f},
      {"compound of two child boxes", slab, compound, 0.25f},
  };
  for (const RestCase& c : cases) {
    loadObjects(world, object("Ground", Vec3(0), c.ground) + "," + c.falling, "rest");
    // 150 steps are 3 seconds, ample for a fall of less than two units and for settling
    // afterwards.
    steps(world, 150);
    Object* f = world.scene().find("Falling");
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_NEAR(f->transform().position().y, c.restY, 0.02f) << c.name;
    EXPECT_LT(glm::length(f->getComponent<Rigidbody>()->velocity()), 0.01f) << c.name;
  }
}

TEST_F(Bodies, KinematicBodyFollowsItsTransformAndPushesADynamicOne) {
  loadObjects(
      world, floorObject() + "," +
                 object("Pusher", Vec3(-3, 0.5f, 0), boxCollider(Vec3(1)) + "," + body(1, R"(, "isKinematic": true)")) +
                 "," + object("Crate", Vec3(0, 0.5f, 0), boxCollider(Vec3(1)) + "," + body(10)));
  Object* pusher = world.scene().find("Pusher");
  // Moves 0.05 per step of 0.02 s, which is the 2.5 expected as its velocity. The last position is
  // -3 + 4.95 = 1.95, so its front face ends at 2.45, well beyond where the crate began.
  for (int i = 0; i < 100; ++i) {
    pusher->transform().setPosition(Vec3(-3 + 0.05f * float(i), 0.5f, 0));
    steps(world, 1);
  }
  // Exact equality is meant: the same float expression set the position, and the step must leave
  // it untouched.
  EXPECT_EQ(pusher->transform().position().x, -3 + 0.05f * 99) << "the physics never moves a kinematic body";
  EXPECT_NEAR(bodyOf(world, "Pusher").velocity().x, 2.5f, 0.1f) << "its velocity comes from its moves";
  EXPECT_GT(world.scene().find("Crate")->transform().position().x, 1.0f) << "the crate was pushed along";
}

TEST_F(Bodies, PlacingADynamicObjectTeleportsItsBodyKeepingItsVelocity) {
  loadObjects(world, object("Ball", Vec3(0, 5, 0),
                            R"({"type": "SphereCollider", "radius": 0.5},)" + body(1, R"(, "useGravity": false)")));
  Rigidbody& ball = bodyOf(world, "Ball");
  ball.setVelocity(Vec3(1, 0, 0));
  steps(world, 5);
  // The jump must not be read as motion: almost 20 units in one step would be a speed near 1000.
  // The ball keeps its speed of 1 and so moves on by 0.02 in the next step.
  world.scene().find("Ball")->transform().place(Vec3(20, 5, 0), 90.0f);
  steps(world, 1);
  Vec3 p = world.scene().find("Ball")->transform().position();
  EXPECT_NEAR(p.x, 20.02f, 1e-3f) << "moved on from where it was put";
  EXPECT_NEAR(glm::length(ball.velocity()), 1.0f, 1e-4f);

  // No step is run between this call and the ray, so the teleport itself has to update what
  // queries see. The ray meets the top of the ball at 9 + 0.5.
  ball.teleport(Vec3(0, 9, 0), headingRotation(0));
  EXPECT_EQ(world.scene().find("Ball")->transform().position(), Vec3(0, 9, 0));
  RaycastHit hit;
  ASSERT_TRUE(world.physicsWorld.raycast(Vec3(0, 20, 0), Vec3(0, -1, 0), 30, &hit))
      << "queries see the new place at once";
  EXPECT_NEAR(hit.point.y, 9.5f, 1e-3f);
}

TEST_F(Bodies, StaticColliderMovedByGameCodeIsWhereTheObjectIs) {
  loadObjects(world, object("Wall", Vec3(0, 0, 0), boxCollider(Vec3(1))));
  // A static collider has no body to carry it, so the step has to pick up the new transform. The
  // second ray checks that nothing stays behind at the old place.
  world.scene().find("Wall")->transform().setPosition(Vec3(10, 0, 0));
  steps(world, 1);
  RaycastHit hit;
  ASSERT_TRUE(world.physicsWorld.raycast(Vec3(10, 10, 0), Vec3(0, -1, 0), 20, &hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  EXPECT_FALSE(world.physicsWorld.raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 20));
}

TEST_F(Bodies, FieldsChangedWhileRunningTakeEffectAtTheNextStep) {
  loadObjects(world, object("Box", Vec3(0, 10, 0), boxCollider(Vec3(1)) + "," + body(1)));
  Rigidbody& box = bodyOf(world, "Box");
  steps(world, 10);
  box.isKinematic = true;
  // One step lets the change take hold before the height is noted. From then on the height is
  // compared exactly.
  steps(world, 1);
  float y = world.scene().find("Box")->transform().position().y;
  steps(world, 20);
  EXPECT_EQ(world.scene().find("Box")->transform().position().y, y) << "a kinematic body no longer falls";
  // The box had gained speed in its ten falling steps. Becoming dynamic again must not bring that
  // speed back, or it would drift away from y.
  box.isKinematic = false;
  box.useGravity = false;
  steps(world, 20);
  EXPECT_EQ(world.scene().find("Box")->transform().position().y, y) << "without gravity and velocity it stays";
}

TEST_F(Bodies, DragDecaysVelocityExponentially) {
  loadObjects(world, object("Puck", Vec3(0, 5, 0),
                            R"({"type": "SphereCollider", "radius": 0.2},)" +
                                body(1, R"(, "useGravity": false, "drag": 0.5)")));
  Rigidbody& puck = bodyOf(world, "Puck");
  puck.setVelocity(Vec3(10, 0, 0));
  // 50 steps are one second, so the expected speed is 10 * e^-0.5, about 6.07. Scaling by 0.99 in
  // each step would give about 6.05, which the tolerance also admits.
  steps(world, 50);
  EXPECT_NEAR(puck.velocity().x, 10.0f * std::exp(-0.5f), 0.05f);
}

TEST_F(Bodies, ForceThroughTheCentreOfMassPushesWithoutTurning) {
  // The centre of mass is set 1.5 along the rod, away from the object's origin, so that a force at
  // the one and a force at the other have different effects.
  loadObjects(world, object("Rod", Vec3(0, 5, 0),
                            boxCollider(Vec3(4, 0.2f, 0.2f)) + "," +
                                body(2, R"(, "useGravity": false, "centerOfMass": [1.5, 0, 0])")));
  Rigidbody& rod = bodyOf(world, "Rod");
  steps(world, 1);
  EXPECT_NEAR(glm::length(rod.worldCenterOfMass() - Vec3(1.5f, 5, 0)), 0.0f, 1e-4f);
  rod.addForce(Vec3(0, 0, 100));
  steps(world, 1);
  // 100 on a mass of 2 for 0.02 s gives a speed of 1.
  EXPECT_NEAR(rod.velocity().z, 100.0f / 2 * Time::kFixedStep, 1e-3f);
  EXPECT_LT(glm::length(rod.angularVelocity()), 1e-5f);
  // Applied at the object's origin, the force has a lever arm of 1.5 about the centre of mass. The
  // rod's small move along Z since then does not change that arm.
  rod.addForceAtPosition(Vec3(0, 0, 100), Vec3(0, 5, 0));
  steps(world, 1);
  EXPECT_GT(glm::length(rod.angularVelocity()), 0.01f) << "off the centre of mass it turns";
}

TEST_F(Bodies, ContinuousBodiesDoNotTunnelThroughThinWallsAndGates) {
  struct Case {
    const char* name;
    std::string shape;
    float speed;
    bool continuous;
    bool passes;
  };
  // At 150 the ball covers 3 units a step: from -8 it stands at -5, -2 and then 1, so without the
  // sweep no step finds it touching the gate at 0. The box covers 1.8 a step and has to be stopped
  // by its front, 2.05 ahead of its centre.
  const Case cases[] = {
      {"small ball, swept", R"({"type": "SphereCollider", "radius": 0.1})", 150, true, false},
      {"small ball, not swept (what the sweep prevents)", R"({"type": "SphereCollider", "radius": 0.1})", 150, false,
       true},
      {"car-sized box, swept", boxCollider(Vec3(1.7f, 1.3f, 4.1f)), 90, true, false},
  };
  for (const Case& c : cases) {
    std::string extra = std::string(R"(, "useGravity": false, "continuous": )") + (c.continuous ? "true" : "false");
    loadObjects(world,
                object("Gate", Vec3(0, 1, 0), boxCollider(Vec3(20, 4, 0.05f))) + "," +
                    object("Mover", Vec3(0, 1, -8), c.shape + "," + body(1200, extra)),
                "tunnel");
    bodyOf(world, "Mover").setVelocity(Vec3(0, 0, c.speed));
    // Half a second would carry an unhindered mover at least 45 units, so the sign of z alone
    // tells whether it got through.
    steps(world, 25);
    float z = world.scene().find("Mover")->transform().position().z;
    EXPECT_EQ(z > 0.0f, c.passes) << c.name << ": ended at z = " << z;
  }
}

// A fast body that meets a surface keeps what runs along it: it rides up a slope rather than
// being held at its foot while its velocity still claims the speed.
TEST_F(Bodies, FastBodiesRideUpSlopesTheyMeet) {
  for (float slope : {15.0f, 30.0f, 45.0f}) {
    const float length = 30, top = length * std::tan(glm::radians(slope));
    // Six points make the wedge: a foot edge at z = 0, and a lower and an upper edge at z = 30. At
    // 45 degrees the top is as high as the wedge is long, 30.
    const std::string wedge = R"({"type": "ConvexHullCollider", "points": [[-10,0,0],[10,0,0],[-10,0,)" +
                              std::to_string(length) + "],[10,0," + std::to_string(length) + "],[-10," +
                              std::to_string(top) + "," + std::to_string(length) + "],[10," + std::to_string(top) +
                              "," + std::to_string(length) + "]]}";
    // The box's half height is 0.65, so it starts just clear of y = 0. Without friction, its speed
    // is changed by the slope and gravity rather than by rubbing.
    loadObjects(world,
                floorObject() + "," + object("Slope", Vec3(0), wedge) + "," +
                    object("Mover", Vec3(0, 0.66f, -12),
                           boxCollider(Vec3(1.7f, 1.3f, 4.1f), R"(, "friction": 0)") + "," +
                               body(1200, R"(, "continuous": true)")),
                "slope");
    Rigidbody& mover = bodyOf(world, "Mover");
    mover.setVelocity(Vec3(0, 0, 25));
    // The front starts 9.95 from the foot and gets there in about 0.4 s at 25, which leaves some
    // 0.6 s of this second for climbing.
    steps(world, 50);
    const Vec3 at = world.scene().find("Mover")->transform().position();
    EXPECT_GT(at.y, 3.0f) << slope << " degrees: it climbed";
    EXPECT_GT(at.z, 4.0f) << slope << " degrees: past the foot";
    // Moving as fast as its velocity says, not held in place.
    steps(world, 5);
    // Five steps are 0.1 s, so this is the speed really travelled, to be set against the one the
    // body reports.
    const float moved = glm::length(world.scene().find("Mover")->transform().position() - at) / 0.1f;
    EXPECT_GT(moved, 5.0f) << slope << " degrees";
    EXPECT_NEAR(moved, glm::length(mover.velocity()), 0.25f * moved + 1.0f) << slope << " degrees";
  }
}

// Stopped by a wall it is swept into, a fast body rests against it with no speed into it left,
// whether the wall is thick or thin, met square or at a slant; at a slant it slides along.
TEST_F(Bodies, FastBodiesStopAgainstWallsOrSlideAlongThemNeverThrough) {
  struct Case {
    const char* name;
    float thickness, heading, speed;
    float minSpeedAfter, maxSpeedAfter;
  };
  // The part of the speed along the wall is speed * sin(heading): about 39 at 40 degrees and 56 at
  // 70. The minimums of 20 and 40 leave room for losses, and the maximum of 61 rules out any real
  // gain.
  const Case cases[] = {
      {"thick wall, square, 30 m/s", 2.0f, 0, 30, 0, 0.5f},
      {"thin wall, square, 60 m/s", 0.05f, 0, 60, 0, 0.5f},
      {"thin wall, 40 degrees, 60 m/s", 0.05f, 40, 60, 20, 61},
      {"thin wall, 70 degrees, 60 m/s", 0.05f, 70, 60, 40, 61},
  };
  for (const Case& c : cases) {
    const std::string rotation = ", \"rotation\": [0, " + std::to_string(c.heading) + ", 0]";
    loadObjects(world,
                object("Wall", Vec3(0, 1, 0), boxCollider(Vec3(200, 4, c.thickness)), rotation) + "," +
                    object("Mover", Vec3(0, 1, -8),
                           boxCollider(Vec3(1.7f, 1.3f, 4.1f)) + "," +
                               body(1200, R"(, "useGravity": false, "continuous": true)")),
                "wall");
    Rigidbody& mover = bodyOf(world, "Mover");
    mover.setVelocity(Vec3(0, 0, c.speed));
    const Vec3 n(std::sin(glm::radians(c.heading)), 0, std::cos(glm::radians(c.heading)));  // out of the far side
    // Follows the furthest the centre gets along n over all the steps, so passing through and
    // coming back would be caught as well. It starts far below any real value so that the first
    // position replaces it.
    float deepest = -1e9f;
    for (int i = 0; i < 60; ++i) {
      steps(world, 1);
      deepest = std::max(deepest, glm::dot(world.scene().find("Mover")->transform().position(), n));
    }
    EXPECT_LT(deepest, -c.thickness / 2) << c.name << ": its centre never reached the wall";
    const Vec3 v = mover.velocity();
    EXPECT_LT(glm::dot(v, n), 0.5f) << c.name << ": nothing left going into the wall";
    EXPECT_GE(glm::length(v), c.minSpeedAfter) << c.name;
    EXPECT_LE(glm::length(v), c.maxSpeedAfter) << c.name;
  }
}

// Draws nothing; notes where an object is when the frame is drawn.
class DrawProbe final : public System {
public:
  // Not owned. While it is null, render() leaves drawnAt alone, so the probe may be added before
  // it has anything to watch.
  Object* object = nullptr;
  Vec3 drawnAt{0.0f};
  void render() override {
    if (object) drawnAt = object->transform().position();
  }
};

TEST_F(Bodies, DrawnBetweenStepsThenBackAtTheStepPose) {
  loadObjects(world, object("Ball", Vec3(0, 5, 0),
                            R"({"type": "SphereCollider", "radius": 0.5},)" + body(1, R"(, "useGravity": false)")));
  static DrawProbe probe;  // outlives the engine, which calls it to the end
  probe.object = world.scene().find("Ball");
  world.engine->addSystem(probe);
  bodyOf(world, "Ball").setVelocity(Vec3(1, 0, 0));
  world.engine->frame(0.02f);  // one step: x = 0.02
  // With half a step over, the drawn place is half way from 0.02 to 0.04, that is 0.03. The
  // transform holds it only while drawing and then goes back, so the next step goes on from 0.04.
  world.engine->frame(0.03f);  // one more step (x = 0.04) and half a step left over
  EXPECT_NEAR(probe.drawnAt.x, 0.03f, 1e-4f) << "drawn half way between the last two steps";
  EXPECT_NEAR(probe.object->transform().position().x, 0.04f, 1e-5f) << "back at the step's pose after drawing";
  EXPECT_NEAR(bodyOf(world, "Ball").renderPosition().x, 0.03f, 1e-4f);
  world.engine->frame(0.01f);  // completes the step: x = 0.06, nothing left over
  // With nothing left over, the earlier of the last two poses is drawn, 0.04 and not 0.06: what is
  // drawn runs up to one step behind the physics.
  EXPECT_NEAR(probe.drawnAt.x, 0.04f, 1e-4f);
  EXPECT_NEAR(probe.object->transform().position().x, 0.06f, 1e-5f);
}

TEST(CollisionFilter, MeetsAsADrivingGameNeeds) {
  // This pointer refers to no object and must not be dereferenced. It serves as an identity that
  // player and carSensor share, which makes the sensor the car's own.
  const Rigidbody* car = reinterpret_cast<const Rigidbody*>(0x10);
  const FilterInfo scenery{Motion::Static, PhysicsLayer::Default, false, nullptr};
  const FilterInfo crate{Motion::Dynamic, PhysicsLayer::Default, false, nullptr};
  const FilterInfo player{Motion::Dynamic, PhysicsLayer::Player, false, car};
  const FilterInfo traffic{Motion::Kinematic, PhysicsLayer::Traffic, false, nullptr};
  // Differs from traffic only in being dynamic, so the pair of them shows that the shared layer
  // keeps them apart and not a lack of motion.
  const FilterInfo trafficDynamic{Motion::Dynamic, PhysicsLayer::Traffic, false, nullptr};
  const FilterInfo trigger{Motion::Static, PhysicsLayer::Default, true, nullptr};
  const FilterInfo carSensor{Motion::Static, PhysicsLayer::Default, true, car};
  struct Case {
    const char* what;
    FilterInfo a, b;
    bool meet;
  } cases[] = {
      {"car and scenery", player, scenery, true},
      {"car and traffic", player, traffic, true},
      {"car and a crate", player, crate, true},
      {"crate and scenery", crate, scenery, true},
      {"traffic and traffic", trafficDynamic, traffic, false},
      {"traffic and scenery (neither moves by physics)", traffic, scenery, false},
      {"scenery and scenery", scenery, scenery, false},
      {"trigger and car", trigger, player, true},
      {"trigger and traffic", trigger, traffic, true},
      {"trigger and scenery", trigger, scenery, false},
      {"trigger and trigger", trigger, trigger, false},
      {"the car's own trigger and the car", carSensor, player, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shouldMeet(c.a, c.b), c.meet) << c.what;
    // The answer must not depend on the order of the pair, so each case is asked both ways.
    EXPECT_EQ(shouldMeet(c.b, c.a), c.meet) << c.what << " (the other way round)";
  }
}

}  // namespace
}  // namespace bay::test
