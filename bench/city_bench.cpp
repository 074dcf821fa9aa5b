// The city maps at 1280x720 with the far clip of Free drive (200 m): from the chase camera's
// place behind a car at each map's busiest junction and at each free-drive start, and how long a
// map takes to build (instantiate) into a running scene, the first time (the file read and
// parsed) and again.
//
// Each view runs in a fresh child process, as render_bench does. Figures per view: ms per frame,
// draw_calls and triangles (main pass); per map: load_ms and reload_ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <numeric>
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
#include "game_registry.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace bay {
namespace {

constexpr int kWarmUp = 20;
constexpr int kFrames = 120;
const glm::ivec2 kSize{1280, 720};

struct View {
  const char* name;
  const char* map;
  float x, z, heading;  // where the car stands, the camera 7 m behind it and 2.6 m up
};

const View kViews[] = {
    {"city_map_0_busiest_junction", "city/map_0", -1.75f, -30.0f, 0.0f},
    {"city_map_0_start_0", "city/map_0", 141, 119, 45},
    {"city_map_0_start_1", "city/map_0", 66, 120, 0},
    {"city_map_0_start_2", "city/map_0", -105, 215, 180},
    {"city_map_1_busiest_junction", "city/map_1", 1.75f, 30.0f, 180.0f},
    {"city_map_1_start_0", "city/map_1", 60, 141, -90},
    {"city_map_1_start_1", "city/map_1", 45, 194, 90},
    {"city_map_1_start_3", "city/map_1", 216, 120, 0},
};

int viewChild(int index) {
  const View& v = kViews[index];
  Log log;
  log.setEchoToStderr(false);
  Registry registry;
  registerEngineTypes(registry);
  registerGame(registry);
  // A bare view: the camera, the sun and the sky, a parked car where the player's would be; the
  // map's templates are the shipped ones.
  std::string tmp = (std::filesystem::temp_directory_path() / "bayline-city-bench-XXXXXX").string();
  if (!mkdtemp(tmp.data())) return 3;
  std::filesystem::create_directories(tmp + "/scenes");
  std::filesystem::create_directory_symlink(
      std::filesystem::absolute(resolveContentDir("", selfPath().c_str())) / "templates", tmp + "/templates");
  std::ofstream(tmp + "/scenes/view.json") << R"({"objects": [
    {"name": "cam", "components": [{"type": "Camera", "fieldOfView": 60, "nearClip": 0.3, "farClip": 200}]},
    {"name": "Sun", "rotation": [40, 125, 0], "components": [{"type": "Light", "shadowDistance": 55}]},
    {"name": "SkyLight", "components": [{"type": "Light", "kind": "hemisphere"}]},
    {"name": "Sky", "components": [{"type": "Sky"}]},
    {"name": "Car_0", "components": [{"type": "MeshRenderer", "mesh": "car", "color": "#E8E8E8"}]}]})";
  Engine::Options options;
  options.contentDir = tmp;
  Engine engine(options, registry, log, nullptr);
  registerGameArt(engine.audio());
  Renderer::Options ro;
  ro.headlessSize = kSize;
  ro.contentDir = options.contentDir;
  std::string error;
  std::unique_ptr<GlWindow> window;
  if (std::getenv("DISPLAY")) window = GlWindow::open("Bayline city bench", kSize.x, kSize.y, error);
  ro.drawHeadlessFrames = !window;
  Subsystems subsystems(engine, {.renderer = ro});
  Renderer& renderer = *subsystems.renderer();
  if (window) renderer.setWindow(window.get());
  auto said = [&] { return log.lines().empty() ? std::string() : log.lines().back().text; };
  auto cleanUp = [&] { std::filesystem::remove_all(tmp); };
  if (!engine.loadScene("view")) {
    std::cerr << "city_bench: the view did not load: " << said() << "\n";
    cleanUp();
    return 4;
  }

  // Build the map as the scene assembler does, timing it; then again into a fresh scene.
  auto timed = [&] {
    auto t0 = std::chrono::steady_clock::now();
    Object* map = engine.scene().instantiate(Template{v.map});
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return map ? ms : -1.0;
  };
  const double loadMs = timed();
  if (loadMs < 0) {
    std::cerr << "city_bench: " << v.map << " did not load: " << said() << "\n";
    cleanUp();
    return 5;
  }
  engine.loadScene("view");
  engine.frame(1.0f / 60);
  const double reloadMs = timed();

  Object* car = engine.scene().find("Car_0");
  Object* cam = engine.scene().find("cam");
  if (!car || !cam) return 6;
  const float h = glm::radians(v.heading);
  const Vec3 ahead(std::sin(h), 0, std::cos(h));
  // Where the chase camera sits behind the car, held still so every frame shows the same picture.
  for (int i = 0; i < kWarmUp + kFrames; ++i) {
    car->transform().place(Vec3(v.x, 0, v.z), v.heading);
    cam->transform().place(Vec3(v.x, 2.6f, v.z) - ahead * 7.0f, v.heading);
    cam->transform().setRotation(quatFromEuler(Vec3(8, v.heading, 0)));
    auto t0 = std::chrono::steady_clock::now();
    engine.frame(1.0f / 60);
    renderer.finish();
    if (window) window->present();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (i >= kWarmUp)
      std::printf("frame %.4f %d %ld %.3f %.3f\n", ms, renderer.stats().drawCalls, renderer.stats().triangles, loadMs,
                  reloadMs);
  }
  if (window) renderer.setWindow(nullptr);
  cleanUp();
  std::fflush(stdout);
  return 0;
}

void run(benchmark::State& state, int index) {
  const auto child = runSelf({"--view-child", std::to_string(index)});
  if (!child) return state.SkipWithError("no child process");
  const std::string& text = child->out;
  std::vector<double> ms;
  std::vector<double> calls, triangles;
  double load = 0, reload = 0;
  std::istringstream in(text);
  std::string word;
  double f = 0, c = 0, t = 0;
  while (in >> word >> f >> c >> t >> load >> reload) {
    ms.push_back(f);
    calls.push_back(c);
    triangles.push_back(t);
  }
  if (child->exitCode != 0 || ms.empty()) return state.SkipWithError("the view could not be drawn");
  std::size_t i = 0;
  for (auto _ : state) state.SetIterationTime(ms[i++ % ms.size()] / 1000.0);
  auto mean = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size()); };
  state.counters["draw_calls"] = mean(calls);
  state.counters["triangles"] = mean(triangles);
  state.counters["load_ms"] = load;
  state.counters["reload_ms"] = reload;
}

}  // namespace
}  // namespace bay

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--view-child") == 0) return bay::viewChild(std::atoi(argv[2]));
  for (int i = 0; i < int(std::size(bay::kViews)); ++i)
    benchmark::RegisterBenchmark(bay::kViews[i].name, [i](benchmark::State& state) { bay::run(state, i); })
        ->UseManualTime()
        ->Iterations(bay::kFrames)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
