// One physics step (with its contact handlers) of the game's hatchback driving alone, and in a
// town: 40 kinematic traffic cars on their rounds and 2,000 static boxes (kerbs, walls, posts).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/subsystems.h"
#include "engine/host/engine.h"
#include "engine/host/engine_registry.h"
#include "engine/physics/physics_world.h"
#include "game/art/game_art.h"
#include "game/game_registry.h"
#include "game_content.h"
#include "platform/vehicle.h"

namespace bay {
namespace {

// Measures the physics world by itself, without the rest of an engine frame. A fixture writes a
// scene into a temporary content directory, loads it through a real engine and runs 250 frames, so
// the car is already circling when timing starts. The subsystems are handed the fixture's own
// physics world, which lets the timed step drive that world directly and bypass the engine. Each
// benchmark builds its fixture before its loop, keeping the setup out of the figure.
struct Town {
  std::filesystem::path dir;
  Log log;
  Registry registry;
  PhysicsWorld physics;  // outlives the engine
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Subsystems> subsystems;
  VehicleController* car = nullptr;
  std::vector<Object*> traffic;
  // Simulated seconds, advanced 0.02 per traffic move, so positions depend on the number of steps
  // and not on how fast the machine runs.
  double clock = 0.0;

  Town(int trafficCars, int boxes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bayline-physics-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates" / "cars");
    std::filesystem::copy_file(gameContent() / "templates" / "cars" / "hatchback_physics.json",
                               dir / "templates" / "cars" / "hatchback_physics.json");
    std::ostringstream s;
    s << R"({"objects": [{"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [600, 1, 600]}]})";
    // The angle advances 0.618 of a turn per box and the radius cycles from 30 to 229 m: box 0
    // lies at angle 0, 30 m out, box 1 at about 222 degrees, 31 m out. All stay on the 600 m
    // ground.
    for (int i = 0; i < boxes; ++i) {
      // Rows of kerbs and posts around the car's circle, none in its way.
      float a = float(i) * 0.618f * 6.2832f, r = 30.0f + float(i % 200);
      s << R"(, {"name": "Box)" << i << R"(", "position": [)" << r * std::cos(a) << ", 0.5, " << r * std::sin(a)
        << R"(], "components": [{"type": "BoxCollider", "size": [1.5, 1, 0.4]}]})";
    }
    for (int i = 0; i < trafficCars; ++i)
      s << R"(, {"name": "Traffic)" << i
        << R"(", "tag": "TrafficCar", "components": [{"type": "BoxCollider", "size": [1.8, 1.5, 4.3], "center": [0, 0.8, 0]},
             {"type": "Rigidbody", "mass": 1300, "isKinematic": true, "layer": "Traffic"}]})";
    s << "]}";
    // The temporary stream closes at the end of this statement, so the scene is fully on disk
    // before it is loaded.
    std::ofstream(dir / "scenes" / "town.json") << s.str();

    log.setEchoToStderr(false);
    registerEngineTypes(registry);
    registerGame(registry);
    Engine::Options options;
    options.contentDir = dir.string();
    engine = std::make_unique<Engine>(options, registry, log, nullptr);
    subsystems = std::make_unique<Subsystems>(*engine, Subsystems::Options{.physics = &physics});
    registerGameArt(engine->audio());
    if (!engine->loadScene("town")) std::abort();
    for (int i = 0; i < trafficCars; ++i) traffic.push_back(engine->scene().find("Traffic" + std::to_string(i)));
    Object* o = engine->scene().instantiate(Template{"cars/hatchback_physics"}, Vec3(0, 0.05f, 0));
    car = o->getComponent<VehicleController>();
    // The scene gives the traffic cars no position; this spreads them over their rings before the
    // first frame.
    moveTraffic();
    for (int i = 0; i < 50; ++i) engine->frame(0.02f);  // started and settled
    car->throttleInput = 0.4f;
    car->steerInput = 0.6f;  // a steady circle of about 15 m
    for (int i = 0; i < 200; ++i) engine->frame(0.02f);
  }
  // The explicit resets end the subsystems, then the engine they refer to, before the content
  // directory is deleted.
  ~Town() {
    subsystems.reset();
    engine.reset();
    std::filesystem::remove_all(dir);
  }

  void moveTraffic() {
    clock += 0.02;
    // Angle is distance over radius: at 12 m/s car 0, on a 60 m ring, covers 0.24 m or 0.004 rad a
    // step. The added index, in radians, staggers the starts.
    for (std::size_t i = 0; i < traffic.size(); ++i) {
      // Each on its own ring road, at town speed.
      float r = 60.0f + 5.0f * float(i), a = float(clock * 12.0 / r) + float(i);
      traffic[i]->transform().place(Vec3(r * std::cos(a), 0, r * std::sin(a)), -glm::degrees(a));
    }
  }
  void step() {
    moveTraffic();
    physics.physicsStep(0.02f);
    physics.deliverContacts();
  }
};

void carAlone(benchmark::State& state) {
  Town town(0, 0);
  for (auto _ : state) town.step();
  state.counters["speed_kmh"] = town.car->speedKmh();
}
BENCHMARK(carAlone)->Name("physics_step_car_alone")->Unit(benchmark::kMicrosecond);

void carInTown(benchmark::State& state) {
  Town town(40, 2000);
  for (auto _ : state) town.step();
  state.counters["objects"] = double(town.physics.objectCount());
}
BENCHMARK(carInTown)->Name("physics_step_car_40_traffic_2000_boxes")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bay

BENCHMARK_MAIN();
