// Frame rate of the real gameplay scene at 1280x720 on the big maps, beside the Park lot they
// must not cost more than: Park level 1 (far clip 190), the Drift map and the Stunt map (far clip
// 500). The car is driven with the player's controls and real physics, the chase camera behind
// it: round the drift pad in a wide circle, up the stunt park's ramp lane, back and forth in the
// Park lot. Each map runs in a fresh child process; a window is used when there is a display
// (Xvfb), an offscreen framebuffer otherwise.
//
// Figures per map: milliseconds per frame (the benchmark's time: the whole frame, physics and
// game included), fps, cpu_ms (main-thread CPU time per frame spent in the renderer, driver
// included), draw_calls, triangles.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "app/subsystems.h"
#include "child_run.h"
#include "engine/host/engine.h"
#include "engine/host/engine_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/store/sqlite_store.h"
#include "game/art/game_art.h"
#include "game/controls/steering_wheel.h"
#include "game/controls/vehicle_input.h"
#include "game/game_registry.h"
#include "game/state/run_session.h"
#include "game_content.h"

namespace bay {
namespace {

constexpr int kWarmUp = 60;
constexpr int kFrames = 600;
const glm::ivec2 kSize{1280, 720};

// --- The child: plays one map and prints one line per frame -------------------------------

int renderChild(const std::string& map) {
  Log log;
  log.setEchoToStderr(false);
  Registry registry;
  registerEngineTypes(registry);
  registerGame(registry);
  registry.addPreset("CarCamera", "mode", "2");         // the chase camera
  registry.addPreset("DestroyPin", "timer", "100000");  // Park's clock never runs out here
  PhysicsWorld physics;
  std::string dataDir = (std::filesystem::temp_directory_path() / "bayline-map-bench-XXXXXX").string();
  if (!mkdtemp(dataDir.data())) return 3;
  std::unique_ptr<Store> store = SqliteStore::open(dataDir + "/settings.db", log);
  Engine::Options options;
  options.contentDir = gameContent().string();
  Engine engine(options, registry, log, store.get());
  Renderer::Options ro;
  ro.headlessSize = kSize;
  ro.contentDir = options.contentDir;
  std::string error;
  std::unique_ptr<GlWindow> window;
  if (std::getenv("DISPLAY")) window = GlWindow::open("Bayline bench", kSize.x, kSize.y, error);
  ro.drawHeadlessFrames = !window;
  Subsystems subsystems(engine, {.physics = &physics, .renderer = ro, .ui = true});
  registerGameArt(engine.audio());
  startGame(engine.publisher());
  Renderer& renderer = *subsystems.renderer();
  if (window) renderer.setWindow(window.get());
  if (map == "park") {
    session.mode = GameMode::Park;
    session.levels.park = 0;
  } else {
    session.mode = map == "drift" ? GameMode::Drift : GameMode::Stunt;
  }
  if (!engine.loadScene("free")) return 4;
  for (int i = 0; i < kWarmUp + kFrames; ++i) {
    // The drive: the throttle and the wheel as the controls write them.
    if (map == "park") {
      const bool forwards = (i / 90) % 2 == 0;
      VehicleInput::gaz = forwards ? 1 : 0;
      VehicleInput::fren = forwards ? 0 : 1;
      SteeringWheel::wheelAngle = 0.0f;
    } else {
      VehicleInput::gaz = 1;
      SteeringWheel::wheelAngle = map == "drift" ? 60.0f : 0.0f;  // a wide circle round the pad
    }
    auto t0 = std::chrono::steady_clock::now();
    engine.frame(1.0f / 60);
    renderer.finish();
    if (window) window->present();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (i == 0 && renderer.stats().drawCalls == 0) {
      std::cerr << "mode_maps_bench: nothing was drawn\n";
      return 5;
    }
    if (i >= kWarmUp)
      std::printf("frame %.4f %.4f %d %ld\n", ms, renderer.frameCpuMilliseconds(), renderer.stats().drawCalls,
                  renderer.stats().triangles);
  }
  VehicleInput::gaz = VehicleInput::fren = 0;
  if (window) renderer.setWindow(nullptr);
  std::filesystem::remove_all(dataDir);
  std::fflush(stdout);
  return 0;
}

// --- The parent: one benchmark per map -----------------------------------------------------

struct Frames {
  std::vector<double> ms, cpuMs;
  std::vector<int> drawCalls;
  std::vector<long> triangles;
};

bool runChild(const std::string& map, Frames& out, std::string& error) {
  const auto child = runSelf({"--map-child", map});
  if (!child) return false;
  const std::string& text = child->out;
  if (child->exitCode != 0) {
    error = "the map could not be played (exit " + std::to_string(child->exitCode) + ")";
    return false;
  }
  std::istringstream in(text);
  std::string word;
  double ms = 0, cpu = 0;
  int calls = 0;
  long triangles = 0;
  while (in >> word >> ms >> cpu >> calls >> triangles) {
    out.ms.push_back(ms);
    out.cpuMs.push_back(cpu);
    out.drawCalls.push_back(calls);
    out.triangles.push_back(triangles);
  }
  return !out.ms.empty();
}

void mapFrames(benchmark::State& state, const char* map) {
  Frames f;
  std::string error;
  if (!runChild(map, f, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::size_t i = 0;
  for (auto _ : state) state.SetIterationTime(f.ms[i++ % f.ms.size()] / 1000.0);
  const double n = double(f.ms.size());
  state.counters["fps"] = 1000.0 / (std::accumulate(f.ms.begin(), f.ms.end(), 0.0) / n);
  state.counters["cpu_ms"] = std::accumulate(f.cpuMs.begin(), f.cpuMs.end(), 0.0) / n;
  state.counters["draw_calls"] = double(std::accumulate(f.drawCalls.begin(), f.drawCalls.end(), 0)) / n;
  state.counters["triangles"] = double(std::accumulate(f.triangles.begin(), f.triangles.end(), 0L)) / n;
}

}  // namespace
}  // namespace bay

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--map-child") == 0) return bay::renderChild(argv[2]);
  for (const char* map : {"park", "drift", "stunt"})
    benchmark::RegisterBenchmark((std::string("map_frame_") + map + "_1280x720").c_str(),
                                 [map](benchmark::State& state) { bay::mapFrames(state, map); })
        ->UseManualTime()
        ->Iterations(bay::kFrames)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
