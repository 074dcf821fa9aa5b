// Memory over many Park level loads in one process, headless: the gameplay scene loaded again
// and again, a few frames each, as a long session of retries would. Figures: the time of one
// load with its frames, and how much the heap and the resident memory grow per 1000 loads once
// the first loads have filled the caches (the log's kept lines left out: they are capped). The
// "_drawn" run also draws every frame offscreen, so the renderer's caches and the driver's take
// part. BAYLINE_SOAK_LOADS=N measures over N loads instead of 1000, for a long soak.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/bench_probe.h"
#include "app/subsystems.h"
#include "bench_game.h"
#include "engine/host/engine.h"
#include "engine/host/engine_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/store/sqlite_store.h"
#include "game/art/game_art.h"
#include "game/controls/vehicle_input.h"
#include "game/game_registry.h"
#include "game/state/run_session.h"

namespace bay {
namespace {

constexpr int kWarmUpLoads = 150;
constexpr int kFramesPerLoad = 3;

Renderer::Options rendererOptions(bool drawn) {
  Renderer::Options o;
  o.drawHeadlessFrames = drawn;
  o.headlessSize = {640, 360};  // small: the caches, not the pixels, are what is measured
  return o;
}

struct Session : BenchGame {
  explicit Session(bool drawn) : BenchGame("soak-bench", {.renderer = rendererOptions(drawn), .ui = true}) {}
  ~Session() { VehicleInput::gaz = 0; }
  void load(int level) {
    session.mode = GameMode::Park;
    session.levels.park = level;
    if (!engine->loadScene("free")) std::abort();
    VehicleInput::gaz = 1;
    for (int i = 0; i < kFramesPerLoad; ++i) engine->frame(1.0f / 60);
  }
  // Heap in use, less the log's kept lines.
  double heapBytes() const {
    double logBytes = double(log.lines().capacity() * sizeof(Log::Line));
    for (const Log::Line& l : log.lines()) logBytes += double(l.text.capacity() > 15 ? l.text.capacity() + 1 : 0);
    return double(mallinfo2().uordblks) - logBytes;
  }
};

long soakLoads() {
  const char* env = std::getenv("BAYLINE_SOAK_LOADS");
  const long n = env ? std::atol(env) : 0;
  return n > 0 ? n : 1000;
}

void parkLoads(benchmark::State& state, bool drawn) {
  Session s(drawn);
  for (int i = 0; i < kWarmUpLoads; ++i) s.load(0);
  malloc_trim(0);
  const double heap0 = s.heapBytes(), rss0 = double(residentBytes());
  Renderer* r = s.subsystems->renderer();
  auto caches = [r] {
    if (!r) return std::array<double, 3>{};
    return std::array<double, 3>{double(r->meshes().size()), double(r->textures().memory().textures),
                                 double(r->fonts().glyphCount())};
  };
  const auto caches0 = caches();
  long loads = 0;
  for (auto _ : state) s.load(0), ++loads;
  malloc_trim(0);
  const double per1000 = 1000.0 / double(loads) / 1024.0;
  state.counters["heap_growth_per_kload_KiB"] = (s.heapBytes() - heap0) * per1000;
  state.counters["rss_growth_per_kload_KiB"] = (double(residentBytes()) - rss0) * per1000;
  // What the renderer's caches gained: meshes, textures and glyphs per 1000 loads.
  const auto caches1 = caches();
  state.counters["meshes_per_kload_n"] = (caches1[0] - caches0[0]) * 1000.0 / double(loads);
  state.counters["textures_per_kload_n"] = (caches1[1] - caches0[1]) * 1000.0 / double(loads);
  state.counters["glyphs_per_kload_n"] = (caches1[2] - caches0[2]) * 1000.0 / double(loads);
}
BENCHMARK_CAPTURE(parkLoads, headless, false)
    ->Name("soak_park_level_1_loads")
    ->Iterations(soakLoads())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(parkLoads, drawn, true)
    ->Name("soak_park_level_1_loads_drawn")
    ->Iterations(soakLoads())
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bay

BENCHMARK_MAIN();
