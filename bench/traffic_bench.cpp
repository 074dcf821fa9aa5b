// CPU time of one headless frame of city traffic: the fixture city of the traffic tests (a grid
// of two-way streets with lights and a give-way T, with 720 static scenery colliders), 30 traffic cars kept round a
// parked player's car by the spawner, the real physics world and a camera; no renderer. The figure is the main thread's
// CPU milliseconds per 1/60 s frame (`cpu_ms`).
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../tests/game/traffic/grid_city.h"
#include "app/subsystems.h"
#include "engine/host/engine.h"
#include "engine/host/engine_registry.h"
#include "engine/physics/physics_world.h"
#include "game/art/game_art.h"
#include "game/game_registry.h"
#include "platform/colliders.h"
#include "traffic/traffic_car.h"
#include "traffic/traffic_spawner.h"

namespace bay {
namespace {

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

struct CityTraffic {
  std::string contentDir;
  Log log;
  Registry registry;
  PhysicsWorld physics;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Subsystems> subsystems;
  TrafficSpawner* spawner = nullptr;

  explicit CityTraffic(int cars) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bayline-traffic-bench-XXXXXX").string();
    contentDir = mkdtemp(pattern.data());
    std::filesystem::create_directories(contentDir + "/scenes");
    std::ofstream(contentDir + "/scenes/empty.json") << R"({"objects": []})";
    log.setEchoToStderr(false);
    registerEngineTypes(registry);
    registerGame(registry);
    Engine::Options options;
    options.contentDir = contentDir;
    engine = std::make_unique<Engine>(options, registry, log, nullptr);
    subsystems = std::make_unique<Subsystems>(*engine, Subsystems::Options{.physics = &physics});
    registerGameArt(engine->audio());
    if (!engine->loadScene("empty")) std::abort();
    Scene& scene = engine->scene();
    const test::GridCity grid;
    test::buildGridCity(scene, grid);
    // Scenery as a map has it: blocks of buildings and rows of posts along the pavements, each a
    // static collider (the cars' rays and the scene's lookups see them all).
    for (int i = 0; i + 1 < grid.columns; ++i)
      for (int j = 0; j + 1 < grid.rows; ++j)
        for (int k = 0; k < 120; ++k) {
          Object* o = scene.createObject("Scenery");
          const float u = float(k % 12) / 11.0f, v = float(k / 12) / 9.0f;
          o->transform().setPosition(grid.node(i, j) + Vec3(14 + u * 62, 4, 14 + v * 62));
          o->addComponent<BoxCollider>()->size = Vec3(k % 3 == 0 ? 8.0f : 0.3f, 8, k % 3 == 0 ? 8.0f : 0.3f);
        }
    Object* player = scene.createObject("Car_0");
    player->setTag("Player");
    player->transform().place({135, 0, 45}, 0.0f);
    Object* cam = scene.createObject("cam");
    cam->addComponent<Camera>();
    cam->transform().place({135, 3, 38}, 0.0f);
    Object* o = scene.createObject("spawner");
    o->setActive(false);
    spawner = o->addComponent<TrafficSpawner>();
    spawner->density = cars;
    spawner->seed = 3;
    o->setActive(true);
    for (int i = 0; i < 600; ++i) engine->frame(1.0f / 60);  // the traffic spread out and moving
  }
  ~CityTraffic() {
    subsystems.reset();
    engine.reset();
    std::filesystem::remove_all(contentDir);
  }
};

void cityTrafficFrame(benchmark::State& state) {
  CityTraffic city(int(state.range(0)));
  double cpu = 0.0;
  long frames = 0;
  for (auto _ : state) {
    const double t0 = threadCpuMs();
    city.engine->frame(1.0f / 60);
    cpu += threadCpuMs() - t0;
    ++frames;
  }
  int driving = 0;
  for (const TrafficCar* c : city.spawner->cars()) driving += c->isActiveAndEnabled() ? 1 : 0;
  state.counters["cpu_ms"] = cpu / double(frames);
  state.counters["cars"] = driving;
}
BENCHMARK(cityTrafficFrame)->Name("traffic_frame_city")->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bay

BENCHMARK_MAIN();
