// A small city built in code for the traffic tests and the benchmark: a grid of two-way streets
// (right-hand traffic, lanes 3.5 m wide), junction connectors for every turn but the U-turn,
// lights on the four-way junctions and on the T junctions, except the ones named to give way,
// whose side road yields. The map lies at the origin under one "Traffic" object, as a city
// map template carries it, on a flat static floor.
#pragma once

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/colliders.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "traffic/lane.h"
#include "traffic/signal_head.h"
#include "traffic/traffic_network.h"
#include "traffic/traffic_signal.h"

namespace bay::test {

struct GridCity {
  int columns = 4, rows = 3;
  float spacing = 90.0f;                                 // m between junction centres
  float box = 9.0f;                                      // m from a junction's centre to its stop lines
  float roadSpeed = 12.0f;                               // m/s
  std::set<std::pair<int, int>> yieldJunctions{{0, 1}};  // T junctions whose side road gives way
  float green = 12.0f, amber = 3.0f, allRed = 2.0f;

  Vec3 node(int i, int j) const { return {float(i) * spacing, 0.0f, float(j) * spacing}; }
  int junctionId(int i, int j) const { return j * columns + i; }
};

// Builds the city into the scene; returns the "Traffic" object (its TrafficNetwork is built).
inline Object* buildGridCity(Scene& scene, const GridCity& city) {
  Object* floor = scene.createObject("Ground");
  floor->transform().setPosition(city.node(city.columns - 1, city.rows - 1) * 0.5f + Vec3(0, -0.5f, 0));
  const Vec3 floorSize(city.spacing * float(city.columns + 1), 1.0f, city.spacing * float(city.rows + 1));
  floor->addComponent<BoxCollider>()->size = floorSize;
  MeshParams slab;
  slab.size = floorSize;
  auto* ground = floor->addComponent<MeshRenderer>();
  ground->setMesh("box", slab);
  ground->material(0).setColor(Color(0.23f, 0.25f, 0.27f, 1.0f));

  Object* traffic = scene.createObject("Traffic");
  traffic->setActive(false);
  const float half = 1.75f;
  const Vec3 dirs[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};  // N, E, S, W
  auto has = [&](int i, int j, int d) {
    const int ni = i + int(dirs[d].x), nj = j + int(dirs[d].z);
    return ni >= 0 && nj >= 0 && ni < city.columns && nj < city.rows;
  };
  // Travelling along u, the right-hand lane lies to the right: -left, and left of +Z is +X.
  auto rightOf = [&](Vec3 u) { return -Vec3(u.z, 0.0f, -u.x) * half; };
  int nextId = 1;
  // road lane id by (junction it leaves, direction), and by (junction it reaches, arriving dir)
  std::map<std::pair<int, int>, int> leaving, arriving;
  std::map<int, std::vector<Vec3>> points;
  for (int j = 0; j < city.rows; ++j)
    for (int i = 0; i < city.columns; ++i)
      for (int d = 0; d < 4; ++d) {
        if (!has(i, j, d)) continue;
        const Vec3 u = dirs[d];
        const Vec3 a = city.node(i, j) + u * city.box + rightOf(u);
        const Vec3 b = city.node(i + int(u.x), j + int(u.z)) - u * city.box + rightOf(u);
        const int id = nextId++;
        leaving[{city.junctionId(i, j), d}] = id;
        arriving[{city.junctionId(i + int(u.x), j + int(u.z)), d}] = id;
        points[id] = {a, b};
      }
  std::map<int, Lane*> lanes;
  auto addLane = [&](int id, std::vector<Vec3> pts, float speed, int junction) {
    Object* o = scene.createObject("Lane_" + std::to_string(id), traffic);
    Lane* l = o->addComponent<Lane>();
    l->id = id;
    l->points = std::move(pts);
    l->speed = speed;
    l->junction = junction;
    lanes[id] = l;
    return l;
  };
  for (auto& [id, pts] : points) addLane(id, pts, city.roadSpeed, -1);

  for (int j = 0; j < city.rows; ++j)
    for (int i = 0; i < city.columns; ++i) {
      const int jid = city.junctionId(i, j);
      int arms = 0;
      for (int d = 0; d < 4; ++d) arms += has(i, j, d) ? 1 : 0;
      const bool yields = city.yieldJunctions.count({i, j}) && arms == 3;
      const bool signalled = arms == 4 || (arms == 3 && !yields);
      int stem = -1;  // a T's side road: the arm whose opposite is missing
      if (arms == 3)
        for (int d = 0; d < 4; ++d)
          if (has(i, j, d) && !has(i, j, (d + 2) % 4)) stem = d;
      Object* junctionObject = nullptr;
      if (signalled) {
        junctionObject = scene.createObject("Junction_" + std::to_string(jid), traffic);
        junctionObject->transform().setPosition(city.node(i, j));
        auto* sig = junctionObject->addComponent<TrafficSignal>();
        sig->id = jid;
        sig->offset = float(jid) * 5.0f;
        sig->green = city.green;
        sig->amber = city.amber;
        sig->allRed = city.allRed;
      }
      for (int din = 0; din < 4; ++din) {
        // Arriving travelling along din, from the arm on the opposite side.
        auto in = arriving.find({jid, din});
        if (in == arriving.end()) continue;
        Lane* road = lanes[in->second];
        const int fromArm = (din + 2) % 4;
        // Group 0: the north-south arms; a T's side road is group 1.
        const int group = arms == 3 ? (fromArm == stem ? 1 : 0) : (din % 2 == 0 ? 0 : 1);
        if (signalled) {
          road->signal = jid;
          road->group = group;
          Object* head = scene.createObject("Head_" + std::to_string(in->second), junctionObject);
          const Vec3 stop = road->points.back();
          head->transform().place(stop + rightOf(dirs[din]) * 1.2f,
                                  180.0f + glm::degrees(std::atan2(dirs[din].x, dirs[din].z)));
          MeshRenderer* mr = head->addComponent<MeshRenderer>();
          mr->setMesh("traffic_light");
          head->addComponent<SignalHead>()->group = group;
        }
        if (yields && fromArm == stem) road->yield = true;
        for (int dout = 0; dout < 4; ++dout) {
          if (dout == (din + 2) % 4) continue;  // no U-turns
          auto out = leaving.find({jid, dout});
          if (out == leaving.end()) continue;
          const Vec3 a = road->points.back(), b = lanes[out->second]->points.front();
          const Vec3 ui = dirs[din];
          std::vector<Vec3> pts;
          if (din == dout) {
            pts = {a, b};
          } else {
            // A quarter turn: a quadratic curve through the corner where the two lanes meet.
            const Vec3 corner = std::abs(ui.x) > 0.5f ? Vec3(b.x, 0.0f, a.z) : Vec3(a.x, 0.0f, b.z);
            const int n = 8;
            for (int k = 0; k <= n; ++k) {
              const float t = float(k) / float(n);
              pts.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * corner + t * t * b);
            }
          }
          const int id = nextId++;
          addLane(id, pts, din == dout ? 10.0f : 7.0f, jid);
          road->next.push_back(id);
          lanes[id]->next.push_back(out->second);
        }
      }
    }
  traffic->addComponent<TrafficNetwork>();
  traffic->setActive(true);
  return traffic;
}

}  // namespace bay::test
