// The city modes as the player plays them, in the real gameplay scene with its controls on
// screen: a Career level, a Checkpoint level and Free drive on a city map, each with the traffic
// spawner kept at 30 cars. Each run is a fresh child process (pinned to one or two cores when its
// name says so), so its load time and its peak memory are its own.
//
// - "_headless_1core": no drawing, as the game runs with --headless, pinned to one core (as
//   taskset -c 2); cpu_ms is the process's CPU time per 1/60 s frame.
// - "_1280x720": drawn at 1280x720 (a window under Xvfb when there is a display, offscreen
//   otherwise), shadows on, the chase camera behind the car. Free drive drives the car down the
//   busiest junction of the map it drew. fps and fps_p5 (the frame time 95% of frames beat),
//   cpu_ms (every thread), render_cpu_ms (the renderer's main-thread time), draw_calls.
// - "_passes": each pass finished and timed on its own (shadow_ms ... canvas_ms); slower frames.
// - "_2cores" (as taskset -c 0,1), "_auto" (the automatic render scale; render_scale its mean).
// - "_2400x1080": offscreen at a phone's size, to price the controls' layer there.
//
// Every run also prints load_ms (loadScene of "free", the map and the level built), first_frame_ms
// (the first frame after it, textures and meshes uploaded), rss_peak_mib (VmHWM at the end) and
// traffic_cars (those driving at the end).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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

#include "app/bench_probe.h"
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
#include "platform/rigidbody.h"
#include "traffic/traffic_car.h"
#include "traffic/traffic_spawner.h"

namespace bay {
namespace {

constexpr int kWarmUp = 60;
constexpr int kFrames = 600;
constexpr int kTrafficCars = 30;

struct Run {
  const char* name;
  const char* mode;  // career, checkpoint, free
  bool drawn;
  int cores;  // 0: all, 1: one (core 2), 2: cores 0 and 1
  bool passes, autoScale;
  int width, height;
};

const Run kRuns[] = {
    {"level_career_headless_1core", "career", false, 1, false, false, 1920, 1080},
    {"level_checkpoint_headless_1core", "checkpoint", false, 1, false, false, 1920, 1080},
    {"level_free_headless_1core", "free", false, 1, false, false, 1920, 1080},
    {"level_career_1280x720", "career", true, 0, false, false, 1280, 720},
    {"level_career_1280x720_passes", "career", true, 0, true, false, 1280, 720},
    {"level_checkpoint_1280x720", "checkpoint", true, 0, false, false, 1280, 720},
    {"level_free_junction_1280x720", "free", true, 0, false, false, 1280, 720},
    {"level_free_junction_1280x720_passes", "free", true, 0, true, false, 1280, 720},
    {"level_free_junction_1280x720_2cores", "free", true, 2, false, false, 1280, 720},
    {"level_free_junction_1280x720_2cores_auto", "free", true, 2, false, true, 1280, 720},
    {"level_career_2400x1080_passes", "career", true, 0, true, false, 2400, 1080},
};

double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The cores a run is pinned to: one core (the third, away from the desktop's), or the first two.
std::vector<int> cpusFor(int cores) {
  if (!cores) return {};
  return cores == 1 ? std::vector<int>{2} : std::vector<int>{0, 1};
}

// --- The child: plays one run and prints its frames ---------------------------------------

int playChild(int index) {
  const Run& run = kRuns[index];
  const std::string mode = run.mode;
  Log log;
  log.setEchoToStderr(false);
  Registry registry;
  registerEngineTypes(registry);
  registerGame(registry);
  registry.addPreset("CarCamera", "mode", "2");  // the chase camera
  registry.addPreset("TrafficSpawner", "density", std::to_string(kTrafficCars));
  registry.addPreset("GameManager", "timer", "100000");  // no level ends on its clock here
  PhysicsWorld physics;
  std::string dataDir = (std::filesystem::temp_directory_path() / "bayline-level-bench-XXXXXX").string();
  if (!mkdtemp(dataDir.data())) return 3;
  std::unique_ptr<Store> store = SqliteStore::open(dataDir + "/settings.db", log);
  Engine::Options options;
  options.contentDir = gameContent().string();
  Engine engine(options, registry, log, store.get());
  const glm::ivec2 size(run.width, run.height);
  Renderer::Options ro;
  ro.headlessSize = size;
  ro.contentDir = options.contentDir;
  std::string error;
  std::unique_ptr<GlWindow> window;
  if (run.drawn && size == glm::ivec2(1280, 720) && std::getenv("DISPLAY"))
    window = GlWindow::open("Bayline bench", size.x, size.y, error);
  ro.drawHeadlessFrames = run.drawn && !window;
  Subsystems subsystems(engine, {.physics = &physics, .renderer = ro, .ui = true});
  registerGameArt(engine.audio());
  startGame(engine.publisher());
  Renderer& renderer = *subsystems.renderer();
  renderer.settings().timePasses = run.passes;
  renderer.settings().autoScale = run.autoScale;
  if (window) renderer.setWindow(window.get());
  if (mode == "career") {
    session.mode = GameMode::Career;
    session.levels.career = 0;
  } else if (mode == "checkpoint") {
    session.mode = GameMode::Checkpoint;
    session.levels.checkpoint = 0;
  } else {
    session.mode = GameMode::Free;
  }
  auto t0 = std::chrono::steady_clock::now();
  if (!engine.loadScene("free")) {
    std::cerr << "level_bench: the gameplay scene did not load\n";
    return 4;
  }
  const double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();

  Object* car = engine.scene().find("Car_0");
  Rigidbody* body = car ? car->getComponent<Rigidbody>() : nullptr;
  double firstFrameMs = 0;
  for (int i = 0; i < kWarmUp + kFrames; ++i) {
    if (mode == "free" && i == 1 && body) {
      // 40 m before the busiest junction of the map drawn, in the right-hand lane towards it.
      const bool map0 = engine.scene().find("Map_0") != nullptr;
      const Vec3 at = map0 ? Vec3(-1.75f, 0.3f, -70.0f) : Vec3(1.75f, 0.3f, 70.0f);
      body->teleport(at, quatFromEuler(Vec3(0, map0 ? 0.0f : 180.0f, 0)));
    }
    // A steady 8-10 m/s where the car may drive; the levels' cars stand where they start.
    const float speed = body ? glm::length(body->velocity()) : 0.0f;
    VehicleInput::gaz = mode == "free" && i > 1 && speed < 9.0f ? 1 : 0;
    VehicleInput::fren = 0;
    SteeringWheel::wheelAngle = 0.0f;
    const double cpu0 = processCpuMs();
    const auto f0 = std::chrono::steady_clock::now();
    engine.frame(1.0f / 60);
    if (run.drawn) renderer.finish();
    if (window) window->present();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count();
    const double cpu = processCpuMs() - cpu0;
    if (i == 0) firstFrameMs = ms;
    if (i == 0 && run.drawn && renderer.stats().drawCalls == 0) {
      std::cerr << "level_bench: nothing was drawn\n";
      return 5;
    }
    if (i >= kWarmUp) {
      const RenderStats& st = renderer.stats();
      std::printf("frame %.4f %.4f %.4f %d %.3f", ms, cpu, renderer.frameCpuMilliseconds(), st.drawCalls,
                  st.renderScale);
      for (double p : st.passMs) std::printf(" %.4f", p);
      std::printf("\n");
    }
  }
  VehicleInput::gaz = 0;
  int cars = 0;  // the traffic cars driving at the end
  if (const TrafficSpawner* spawner = engine.scene().findComponent<TrafficSpawner>())
    for (const TrafficCar* c : spawner->cars()) cars += c->isActiveAndEnabled() ? 1 : 0;
  std::printf("end %.3f %.3f %.1f %d\n", loadMs, firstFrameMs, double(peakResidentBytes()) / (1024.0 * 1024.0), cars);
  if (window) renderer.setWindow(nullptr);
  std::filesystem::remove_all(dataDir);
  std::fflush(stdout);
  return 0;
}

// --- The parent: one benchmark per run -----------------------------------------------------

constexpr int kPasses = int(Pass::Count);
const char* const kPassNames[kPasses] = {"shadow_ms",      "opaque_ms", "decals_ms", "sky_ms",
                                         "transparent_ms", "finish_ms", "canvas_ms"};

void play(benchmark::State& state, int index) {
  const Run& run = kRuns[index];
  const auto child = runSelf({"--play-child", std::to_string(index)}, cpusFor(run.cores));
  if (!child) return state.SkipWithError("no child process");
  const std::string& text = child->out;
  std::vector<double> ms, cpu, renderCpu, calls, scale, passes[kPasses];
  double loadMs = 0, firstMs = 0, rss = 0;
  int cars = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string word;
    fields >> word;
    if (word == "end") {
      fields >> loadMs >> firstMs >> rss >> cars;
      continue;
    }
    double m = 0, c = 0, r = 0, s = 1;
    int d = 0;
    if (word != "frame" || !(fields >> m >> c >> r >> d >> s)) continue;
    ms.push_back(m), cpu.push_back(c), renderCpu.push_back(r), calls.push_back(d), scale.push_back(s);
    for (auto& p : passes) {
      double v = 0;
      fields >> v;
      p.push_back(v);
    }
  }
  if (child->exitCode != 0 || ms.empty()) return state.SkipWithError("the level could not be played");
  std::size_t i = 0;
  for (auto _ : state) state.SetIterationTime(ms[i++ % ms.size()] / 1000.0);
  auto mean = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size()); };
  state.counters["cpu_ms"] = mean(cpu);
  state.counters["load_ms"] = loadMs;
  state.counters["first_frame_ms"] = firstMs;
  state.counters["rss_peak_mib"] = rss;
  state.counters["traffic_cars"] = cars;
  if (!run.drawn) return;
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  state.counters["fps"] = 1000.0 / mean(ms);
  state.counters["fps_p5"] = 1000.0 / sorted[std::min(sorted.size() - 1, std::size_t(0.95 * double(sorted.size())))];
  state.counters["render_cpu_ms"] = mean(renderCpu);
  state.counters["draw_calls"] = mean(calls);
  if (run.autoScale) state.counters["render_scale"] = mean(scale);
  if (run.passes)
    for (int k = 0; k < kPasses; ++k) state.counters[kPassNames[k]] = mean(passes[k]);
}

}  // namespace
}  // namespace bay

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--play-child") == 0) return bay::playChild(std::atoi(argv[2]));
  for (int i = 0; i < int(std::size(bay::kRuns)); ++i)
    benchmark::RegisterBenchmark(bay::kRuns[i].name, [i](benchmark::State& state) { bay::play(state, i); })
        ->UseManualTime()
        ->Iterations(bay::kFrames)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
