// Frame cost of the engine core and the cost of loading a large scene from its file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/subsystems.h"
#include "engine/host/engine.h"
#include "platform/time.h"

namespace bay {
namespace {

// Two cheap components with frame handlers, like the game's small per-object behaviours.
class Bobber : public Component {
public:
  // The scene file written by Fixture sets this to 0.5, so loading has a field to read as well as
  // objects to create.
  float phase = 0.0f;
  static void describe(Describe<Bobber>& d) { d.field("phase", &Bobber::phase); }
  void onFrame() override { phase += time().frameTime(); }
};
class Counter : public Component {
public:
  int count = 0;
  static void describe(Describe<Counter>& d) { d.field("count", &Counter::count); }
  void onFrame() override { ++count; }
};

// Writes a scene of the given size to a temporary folder and builds an engine on it. The log and
// registry are declared before the engine that is given them, so they are destroyed after it.
struct Fixture {
  std::string dir;
  Log log;
  Registry registry;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Subsystems> subsystems;

  explicit Fixture(int objects) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bayline-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    std::filesystem::create_directories(dir + "/scenes");
    std::ofstream out(dir + "/scenes/many.json");
    out << "{\"objects\": [\n";
    // Lays the objects out in rows of 50, one unit apart: object 123 stands at x = 23, z = 2. The
    // comma goes before every entry but the first, so zero objects still give a valid empty array.
    for (int i = 0; i < objects; ++i)
      out << (i ? ",\n" : "") << "{\"name\": \"cone_" << i << "\", \"tag\": \"engel\", \"position\": [" << i % 50
          << ", 0, " << i / 50
          << "], \"components\": [{\"type\": \"Bobber\", \"phase\": 0.5}, {\"type\": \"Counter\"}]}";
    out << "]}\n";
    out.close();
    log.setEchoToStderr(false);
    // These names must match the "type" strings written to the scene above.
    registry.component<Bobber>("Bobber");
    registry.component<Counter>("Counter");
    Engine::Options options;
    options.contentDir = dir;
    engine = std::make_unique<Engine>(options, registry, log, nullptr);
    subsystems = std::make_unique<Subsystems>(*engine, Subsystems::Options{});
  }
  ~Fixture() {
    // Reverse order of construction: the subsystems were built on the engine, so they go first,
    // and the folder is removed once neither is left.
    subsystems.reset();
    engine.reset();
    std::filesystem::remove_all(dir);
  }
};

// Measures steady frames only, as the load and the first frame happen before the loop. The run
// with 0 objects gives the engine's own cost, to subtract from the run with 2000 objects and their
// 4000 components.
void frame(benchmark::State& state) {
  Fixture f(int(state.range(0)));
  f.engine->loadScene("many");
  f.engine->frame(1.0f / 60);  // starts everything
  for (auto _ : state) f.engine->frame(1.0f / 60);
}
BENCHMARK(frame)->Name("frame_objects")->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Loads into a newly built engine on every pass, with building and teardown kept off the clock.
// The fixture lends its folder, registry and log; its own engine loads nothing here.
void loadOnly(benchmark::State& state) {
  Fixture f(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>(Engine::Options{f.dir, 1}, f.registry, f.log, nullptr);
    auto subsystems = std::make_unique<Subsystems>(*engine, Subsystems::Options{});
    state.ResumeTiming();
    if (!engine->loadScene("many")) state.SkipWithError("load failed");
    state.PauseTiming();
    subsystems.reset();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(loadOnly)->Name("load_scene_objects")->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bay

BENCHMARK_MAIN();
