// Rotate: half a turn a second about the object's own vertical axis, restarting from where it
// began; `alt` bobs 0.8 down its own vertical axis and back.
#include <gtest/gtest.h>

#include <cmath>

#include "game_registry.h"
#include "platform/object.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

// The angle between two orientations, degrees.
float apart(Quat a, Quat b) {
  float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

class RotateTest : public ::testing::Test {
protected:
  RotateTest() {
    // Tilted and turned, so "its own vertical axis" differs from the world's.
    world.writeScene("spin", R"({"objects": [
      {"name": "Marker", "position": [1, 2, 3], "rotation": [20, 30, 0], "components": [{"type": "Rotate", "alt": "Bob"}]},
      {"name": "Bob", "position": [0, 5, 0], "rotation": [0, 0, 30]},
      {"name": "Coin", "position": [4, 1, 0], "rotation": [0, 45, 0], "components": [{"type": "Rotate"}]},
      {"name": "Still", "position": [0, 1, 9]}]})");
    EXPECT_TRUE(world.engine->loadScene("spin"));
    marker = world.scene().find("Marker");
    bob = world.scene().find("Bob");
    coin = world.scene().find("Coin");
    markerStart = marker->transform().localRotation();
    coinStart = coin->transform().localRotation();
    bobStart = bob->transform().localPosition();
    bobDown = bob->transform().localRotation() * Vec3(0, -1, 0);
  }
  // Runs frames of 0.05 s until `t` seconds have passed since the scene started.
  void runTo(float t) {
    while (elapsed + 0.025f < t) {
      world.engine->frame(0.05f);
      elapsed += 0.05f;
    }
  }
  TestWorld world{[](Registry& r) { registerGame(r); }};
  Object *marker = nullptr, *bob = nullptr, *coin = nullptr;
  Quat markerStart, coinStart;
  Vec3 bobStart, bobDown;
  float elapsed = 0.0f;
};

TEST_F(RotateTest, SpinsHalfATurnASecondAndStartsAgain) {
  world.engine->frame(0.0f);  // the start
  struct Case {
    float t;
    float turned;  // degrees about the object's own up since the last restart
  } cases[] = {{0.25f, 45}, {0.5f, 90}, {0.75f, 135}, {1.25f, 45}, {1.5f, 90}, {2.75f, 135}};
  for (const Case& c : cases) {
    runTo(c.t);
    const Quat turn = glm::angleAxis(glm::radians(c.turned), Vec3(0, 1, 0));
    for (auto [o, start] : {std::pair{marker, markerStart}, std::pair{coin, coinStart}}) {
      EXPECT_LT(apart(o->transform().localRotation(), start * turn), 2.0f) << o->name() << " at " << c.t << " s";
    }
  }
  EXPECT_NEAR(marker->transform().localPosition().y, 2.0f, 1e-4) << "the spin doesn't move it";
}

TEST_F(RotateTest, AltBobsDownItsOwnAxisAndBack) {
  world.engine->frame(0.0f);
  struct Case {
    float t, down;  // metres below the start along its own vertical axis
  } cases[] = {{0.25f, 0.2f}, {0.5f, 0.4f}, {0.9f, 0.72f}, {1.5f, 0.4f}, {1.9f, 0.08f}, {2.5f, 0.4f}};
  for (const Case& c : cases) {
    runTo(c.t);
    EXPECT_LT(glm::length(bob->transform().localPosition() - (bobStart + bobDown * c.down)), 0.02f) << c.t << " s";
  }
  EXPECT_LT(apart(bob->transform().localRotation(), quatFromEuler(Vec3(0, 0, 30))), 0.01f)
      << "it bobs, it doesn't spin";
}

TEST_F(RotateTest, WithoutAltOnlyItsOwnObjectMoves) {
  world.engine->frame(0.0f);
  runTo(0.5f);
  EXPECT_NEAR(coin->transform().localPosition().x, 4.0f, 1e-4);
  EXPECT_NEAR(coin->transform().localPosition().y, 1.0f, 1e-4);
  Object* still = world.scene().find("Still");
  EXPECT_LT(glm::length(still->transform().localPosition() - Vec3(0, 1, 9)), 1e-5f);
  EXPECT_LT(apart(still->transform().localRotation(), Quat(1, 0, 0, 0)), 0.01f);
}

}  // namespace
}  // namespace bay::test
