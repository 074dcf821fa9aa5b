// A test world with the game's types, an empty scene and the fixture city (or a road of one's
// own), and helpers to put traffic cars and the player's stand-ins on it.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game_registry.h"
#include "grid_city.h"
#include "platform/colliders.h"
#include "platform/rigidbody.h"
#include "support/test_world.h"
#include "support/vehicle_track.h"
#include "traffic/traffic_car.h"
#include "traffic/traffic_spawner.h"

namespace bay::test {

class TrafficWorld {
public:
  explicit TrafficWorld(void (*extra)(Registry&) = nullptr) : world(extra ? extra : &registerGame, false) {
    EXPECT_TRUE(world.engine->loadScene("empty"));
  }
  Scene& scene() { return world.scene(); }
  TrafficNetwork& city(const GridCity& c = {}) {
    network = buildGridCity(scene(), c)->getComponent<TrafficNetwork>();
    return *network;
  }
  // One straight lane from `from` to `to` (and a floor under it).
  TrafficNetwork& road(Vec3 from, Vec3 to, float speed = 12.0f) {
    Object* floor = scene().createObject("Ground");
    floor->transform().setPosition(0.5f * (from + to) + Vec3(0, -0.5f, 0));
    floor->addComponent<BoxCollider>()->size = Vec3(600, 1, 600);
    Object* traffic = scene().createObject("Traffic");
    traffic->setActive(false);
    Lane* l = scene().createObject("Lane_1", traffic)->addComponent<Lane>();
    l->id = 1;
    l->points = {from, to};
    l->speed = speed;
    network = traffic->addComponent<TrafficNetwork>();
    traffic->setActive(true);
    return *network;
  }
  TrafficCar& car(int laneId, float s, float speed, int style = 0, std::uint64_t seed = 7) {
    TrafficCar* c =
        makeTrafficCar(scene(), nullptr, "Car_" + std::to_string(++cars), style, Color(0.8f, 0.2f, 0.2f, 1));
    c->object().setActive(true);
    c->place(*network, network->indexOf(laneId), s, speed, seed);
    return *c;
  }
  // A box the size of the player's car, tagged "Player" on the Player layer; dynamic when `mass` > 0.
  Object& playerBox(Vec3 at, float heading, float mass = 1200.0f) {
    Object* o = scene().createObject("Player");
    o->setActive(false);
    o->setTag("Player");
    o->transform().place(at, heading);
    auto* box = o->addComponent<BoxCollider>();
    box->size = Vec3(1.8f, 1.4f, 4.1f);
    box->center = Vec3(0, 0.7f, 0);
    if (mass > 0.0f) {
      auto* rb = o->addComponent<Rigidbody>();
      rb->mass = mass;
      rb->layer = PhysicsLayer::Player;
    }
    o->setActive(true);
    return *o;
  }
  void seconds(float s, float dt = 0.02f) { world.frames(int(std::lround(s / dt)), dt); }

  TestWorld world;
  TrafficNetwork* network = nullptr;
  int cars = 0;
};

}  // namespace bay::test
