// CPU time of one gameplay frame of a Park level, headless: the shipped scene with its car,
// physics, control panel, steering wheel, gearbox, engine sound model, chase camera, Park
// manager and UI pass all running, the car driven back and forth through the drive statics.
// The GPU's work is not included (the renderer's own figures cover it).
//
// headless_park_level_1 is the same level as `bayline --headless` runs it: the renderer is
// there but draws nothing, the UI is laid out for its painter; x_real_time is game time over
// real time (each frame steps 1/60 s).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/subsystems.h"
#include "bench_game.h"
#include "engine/core/access.h"
#include "engine/host/engine.h"
#include "engine/host/engine_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/store/sqlite_store.h"
#include "game/art/game_art.h"
#include "game/controls/steering_wheel.h"
#include "game/controls/vehicle_input.h"
#include "game/game_registry.h"
#include "game/state/run_session.h"

namespace bay {
namespace {

// The parts the game runs with: physics and the UI, and with `headlessGame` the renderer too.
Subsystems::Options parkParts(bool headlessGame) {
  Subsystems::Options parts{.ui = true};
  if (headlessGame) {
    parts.renderer.emplace();
    parts.renderer->contentDir = gameContent().string();
  }
  return parts;
}

struct ParkLevel : BenchGame {
  int frame = 0;

  explicit ParkLevel(int control, bool headlessGame = false)
      : BenchGame("gameplay-bench", parkParts(headlessGame), [control](BenchGame& g) {
          g.store->setInt("control", control);
          g.registry.addPreset("DestroyPin", "timer", "100000");  // the clock never runs out here
        }) {
    session.mode = GameMode::Park;
    session.levels.park = 0;
    if (!engine->loadScene("free")) std::abort();
    for (int i = 0; i < 60; ++i) engine->frame(1.0f / 60);  // started and settled
  }
  ~ParkLevel() { VehicleInput::gaz = VehicleInput::fren = 0; }
  // A second forwards, a second back, the wheel a little off centre.
  void step() {
    const int phase = (frame++ / 60) % 2;
    VehicleInput::gaz = phase == 0 ? 1 : 0;
    VehicleInput::fren = phase == 1 ? 1 : 0;
    SteeringWheel::wheelAngle = 0.0f;
    engine->frame(1.0f / 60);
  }
};

void gameplayFrame(benchmark::State& state) {
  ParkLevel level(int(state.range(0)));
  for (auto _ : state) level.step();
  state.counters["components"] = double(SceneAccess(level.engine->scene()).components().size());
}
// 0: the steering wheel on the left; 2: the arrow buttons.
BENCHMARK(gameplayFrame)->Name("gameplay_frame_park_level_1")->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

void headlessPark(benchmark::State& state) {
  ParkLevel level(0, true);
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    level.step();
    spent += std::chrono::steady_clock::now() - start;
  }
  const double seconds = std::chrono::duration<double>(spent).count();
  state.counters["x_real_time"] = seconds > 0.0 ? double(state.iterations()) / 60.0 / seconds : 0.0;
}
BENCHMARK(headlessPark)->Name("headless_park_level_1")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bay

BENCHMARK_MAIN();
