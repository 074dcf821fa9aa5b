// Frame rate of the renderer at 1280x720: the demo parking lot (as it stands, and with the
// player's car driving through it, its shadow drawn each frame), and a city of 3,000 static
// shadow-casting boxes seen from a car driving down a street with the far clip at 200 m. Each
// scenario runs in a fresh child process, on every core or pinned to two as on a weak phone
// (like taskset -c 0,1: the renderer and the driver's threads share those two cores). A window
// is used when there is a display (Xvfb), an offscreen framebuffer otherwise.
//
// The "_noaa" variants turn the edge-smoothing pass off, to show what it costs; the "_passes"
// ones finish the GPU's work after each pass and time it (shadow_ms, opaque_ms, ... canvas_ms),
// so their frame times are longer than the others'. The "_auto" ones run with the automatic
// render scale on, as on a phone, and print the mean scale drawn (render_scale).
//
// Figures per scenario: milliseconds per frame (the benchmark's time), fps, cpu_ms (main-thread
// CPU time per frame spent in the renderer, driver included), draw_calls, triangles (mean and
// triangles_max).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/content_dir.h"
#include "app/subsystems.h"
#include "child_run.h"
#include "engine/host/engine.h"
#include "engine/host/engine_registry.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "game/art/game_art.h"
#include "platform/render.h"

namespace bay {
namespace {

constexpr int kWarmUp = 30;
constexpr int kFrames = 240;
const glm::ivec2 kSize{1280, 720};

// The city: blocks of boxes between streets every 24 m along x, every 30 m along z. `faded`:
// the boxes either side of the street in its first 40 m (those the camera passes first)
// drawn see-through (alpha 0.3), as the chase camera fades what stands between it and the car:
// a bound on that cost, a whole stretch of street at once where a game frame fades one or two.
std::string cityScene(bool faded) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  std::ostringstream out;
  out << R"({"objects": [)"
      << R"({"name": "Camera", "position": [0, 1.6, -40], "components": [{"type": "Camera", "fieldOfView": 60, "farClip": 200}]},)"
      << R"({"name": "Sun", "rotation": [40, 125, 0], "components": [{"type": "Light", "shadowDistance": 50}]},)"
      << R"({"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": "plane", "size": [800, 1, 800],)"
      << R"( "texture": "asphalt", "worldMapped": true, "tiling": [0.2, 0.2], "castShadows": false}]})";
  const char* colors[] = {"#E8D8C3", "#C9D6DF", "#D8C3A5", "#A9B8A0", "#B8B4AC", "#9AA4AE"};
  int placed = 0;
  for (int bz = 0; placed < 3000; ++bz)
    for (int bx = -5; bx <= 5 && placed < 3000; ++bx) {
      if (bx == 0) continue;  // the street the car drives down
      for (int k = 0; k < 6 && placed < 3000; ++k, ++placed) {
        float w = 2 + 4 * u(rng), d = 2 + 4 * u(rng), h = 3 + 20 * u(rng) * u(rng);
        float x = bx * 24.0f + (u(rng) - 0.5f) * 12, z = bz * 30.0f + (u(rng) - 0.5f) * 18;
        const bool seeThrough = faded && std::abs(bx) == 1 && z < 30.0f;
        out << R"(, {"name": "B)" << placed << R"(", "position": [)" << x << ", " << h / 2 << ", " << z
            << R"(], "components": [{"type": "MeshRenderer", "mesh": "box", "size": [)" << w << ", " << h << ", " << d
            << R"(], "color": ")" << colors[placed % 6] << (seeThrough ? "4D" : "") << R"("}]})";
      }
    }
  out << "]}";
  return out.str();
}

// --- The child: renders one scenario and prints one line per frame ------------------------

int renderChild(std::string scenario) {
  // "+noaa": the same without the edge-smoothing pass, to price it.
  const bool noAa = scenario.ends_with("+noaa");
  if (noAa) scenario.resize(scenario.size() - 5);
  // "+passes": each pass finished and timed on its own (slower: the GPU's threads stop between).
  const bool passes = scenario.ends_with("+passes");
  if (passes) scenario.resize(scenario.size() - 7);
  // "+auto": the automatic render scale on, as on a phone.
  const bool autoScale = scenario.ends_with("+auto");
  if (autoScale) scenario.resize(scenario.size() - 5);
  // "+faded": some of the city see-through (cityScene).
  const bool faded = scenario.ends_with("+faded");
  if (faded) scenario.resize(scenario.size() - 6);
  Log log;
  log.setEchoToStderr(false);
  Registry registry;
  registerEngineTypes(registry);
  Engine::Options options;
  std::string scene = "demo_parking";
  std::string tmp;
  if (scenario == "city3000") {
    tmp = (std::filesystem::temp_directory_path() / "bayline-bench-XXXXXX").string();
    if (!mkdtemp(tmp.data())) return 3;
    std::filesystem::create_directories(tmp + "/scenes");
    std::ofstream(tmp + "/scenes/city.json") << cityScene(faded);
    options.contentDir = tmp;
    scene = "city";
  } else {
    options.contentDir = resolveContentDir("", selfPath().c_str());
  }
  Engine engine(options, registry, log, nullptr);
  registerGameArt(engine.audio());  // the lot's cars, posts and paint
  Renderer::Options ro;
  ro.headlessSize = kSize;
  ro.contentDir = options.contentDir;
  std::string error;
  std::unique_ptr<GlWindow> window;
  if (std::getenv("DISPLAY")) window = GlWindow::open("Bayline bench", kSize.x, kSize.y, error);
  ro.drawHeadlessFrames = !window;
  Subsystems subsystems(engine, {.renderer = ro});
  Renderer& renderer = *subsystems.renderer();
  if (noAa) renderer.settings().fxaa = false;
  renderer.settings().timePasses = passes;
  renderer.settings().autoScale = autoScale;
  if (window) renderer.setWindow(window.get());
  if (!engine.loadScene(scene)) return 4;
  Object* cam = engine.scene().find("Camera");
  Object* player = engine.scene().find("Player");
  const Vec3 camStart = cam->transform().position(), playerStart = player ? player->transform().position() : Vec3(0.0f);
  for (int i = 0; i < kWarmUp + kFrames; ++i) {
    if (scenario == "city3000") cam->transform().setPosition({0, 1.6f, -40 + 0.2f * float(i)});  // 12 m/s
    if (scenario == "driving" && player) {  // 3 m/s along the player's heading, the camera behind
      Vec3 step = player->transform().forward() * (3.0f / 60.0f) * float(i % 240);
      player->transform().setPosition(playerStart + step);
      cam->transform().setPosition(camStart + step);
    }
    auto t0 = std::chrono::steady_clock::now();
    engine.frame(1.0f / 60);
    renderer.finish();
    if (window) window->present();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (i == 0 && renderer.stats().drawCalls == 0) {
      std::cerr << "render_bench: nothing was drawn" << (log.lines().empty() ? "" : ": " + log.lines().back().text)
                << "\n";
      return 5;
    }
    if (i >= kWarmUp) {
      const RenderStats& st = renderer.stats();
      std::printf("frame %.4f %.4f %d %d %ld", ms, renderer.frameCpuMilliseconds(), st.drawCalls,
                  st.shadowRedrawn ? 1 : 0, st.triangles);
      for (double p : st.passMs) std::printf(" %.4f", p);
      std::printf(" %.3f", st.renderScale);
      std::printf("\n");
    }
  }
  if (window) renderer.setWindow(nullptr);
  if (!tmp.empty()) std::filesystem::remove_all(tmp);
  std::fflush(stdout);
  return 0;
}

// --- The parent: one benchmark per scenario -----------------------------------------------

constexpr int kPasses = int(Pass::Count);
const char* const kPassNames[kPasses] = {"shadow_ms",      "opaque_ms", "decals_ms", "sky_ms",
                                         "transparent_ms", "finish_ms", "canvas_ms"};

struct Frames {
  std::vector<double> ms, cpuMs;
  std::vector<double> passMs[kPasses];
  std::vector<double> scale;
  std::vector<int> drawCalls, shadowRedraws;
  std::vector<long> triangles;
};

bool runChild(const std::string& scenario, bool twoCores, Frames& out, std::string& error) {
  const auto child = runSelf({"--render-child", scenario}, twoCores ? std::vector<int>{0, 1} : std::vector<int>{});
  if (!child) return false;
  const std::string& text = child->out;
  if (child->exitCode != 0) {
    error = "the renderer could not run (exit " + std::to_string(child->exitCode) + ")";
    return false;
  }
  std::istringstream in(text);
  std::string word;
  double ms = 0, cpu = 0;
  int calls = 0, redraw = 0;
  long triangles = 0;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    double pass[kPasses] = {};
    if (!(fields >> word >> ms >> cpu >> calls >> redraw >> triangles)) continue;
    double scale = 1.0;
    for (double& p : pass) fields >> p;
    fields >> scale;
    out.scale.push_back(scale);
    for (int k = 0; k < kPasses; ++k) out.passMs[k].push_back(pass[k]);
    out.triangles.push_back(triangles);
    out.ms.push_back(ms);
    out.cpuMs.push_back(cpu);
    out.drawCalls.push_back(calls);
    out.shadowRedraws.push_back(redraw);
  }
  return !out.ms.empty();
}

void scenario(benchmark::State& state, const char* name, bool twoCores) {
  Frames f;
  std::string error;
  if (!runChild(name, twoCores, f, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::size_t i = 0;
  for (auto _ : state) state.SetIterationTime(f.ms[i++ % f.ms.size()] / 1000.0);
  double meanMs = std::accumulate(f.ms.begin(), f.ms.end(), 0.0) / double(f.ms.size());
  state.counters["fps"] = 1000.0 / meanMs;
  state.counters["cpu_ms"] = std::accumulate(f.cpuMs.begin(), f.cpuMs.end(), 0.0) / double(f.cpuMs.size());
  state.counters["draw_calls"] =
      double(std::accumulate(f.drawCalls.begin(), f.drawCalls.end(), 0)) / double(f.drawCalls.size());
  state.counters["shadow_redraws"] = std::accumulate(f.shadowRedraws.begin(), f.shadowRedraws.end(), 0);
  state.counters["triangles"] =
      double(std::accumulate(f.triangles.begin(), f.triangles.end(), 0L)) / double(f.triangles.size());
  state.counters["triangles_max"] = double(*std::max_element(f.triangles.begin(), f.triangles.end()));
  if (std::string(name).ends_with("+auto"))
    state.counters["render_scale"] = std::accumulate(f.scale.begin(), f.scale.end(), 0.0) / double(f.scale.size());
  if (std::string(name).ends_with("+passes"))
    for (int k = 0; k < kPasses; ++k)
      state.counters[kPassNames[k]] =
          std::accumulate(f.passMs[k].begin(), f.passMs[k].end(), 0.0) / double(f.passMs[k].size());
}

}  // namespace
}  // namespace bay

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--render-child") == 0) return bay::renderChild(argv[2]);
  struct Scenario {
    const char* name;
    const char* scene;
    bool twoCores;
  };
  for (Scenario sc :
       {Scenario{"render_demo_1280x720", "demo", false}, Scenario{"render_demo_driving_1280x720", "driving", false},
        Scenario{"render_city3000_1280x720", "city3000", false}, Scenario{"render_demo_1280x720_2cores", "demo", true},
        Scenario{"render_demo_driving_1280x720_2cores", "driving", true},
        Scenario{"render_city3000_1280x720_2cores", "city3000", true},
        Scenario{"render_demo_1280x720_noaa", "demo+noaa", false},
        Scenario{"render_demo_driving_1280x720_noaa", "driving+noaa", false},
        Scenario{"render_demo_1280x720_2cores_noaa", "demo+noaa", true},
        Scenario{"render_demo_driving_1280x720_2cores_noaa", "driving+noaa", true},
        Scenario{"render_demo_driving_1280x720_passes", "driving+passes", false},
        Scenario{"render_city3000_1280x720_passes", "city3000+passes", false},
        Scenario{"render_city3000_1280x720_faded", "city3000+faded", false},
        Scenario{"render_city3000_1280x720_faded_passes", "city3000+faded+passes", false},
        Scenario{"render_demo_driving_1280x720_auto", "driving+auto", false},
        Scenario{"render_demo_driving_1280x720_2cores_auto", "driving+auto", true}})
    benchmark::RegisterBenchmark(sc.name,
                                 [sc](benchmark::State& state) { bay::scenario(state, sc.scene, sc.twoCores); })
        ->UseManualTime()
        ->Iterations(bay::kFrames)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
