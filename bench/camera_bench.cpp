// CPU time of keeping the chase view's line to the car clear, headless, on city map 0 with the
// car in a narrow lane between two buildings (the wall in the way of the far view):
// - camera_cast_city_lane: the one sphere cast the camera makes a frame;
// - camera_late_frame_city_lane/0: the camera's late frame as the kit moves it, no cast (before);
// - camera_fade_city_lane: finding and fading the buildings and trees in the way (about 500 of
//   them on the map);
// - camera_late_frame_city_lane/1: the game's camera, the kit's move, the clearance and the fade
//   (after).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/subsystems.h"
#include "bench_game.h"
#include "engine/host/engine.h"
#include "engine/host/engine_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/store/sqlite_store.h"
#include "game/art/game_art.h"
#include "game/driving/car_camera.h"
#include "game/game_registry.h"
#include "game/state/run_session.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/transform.h"

namespace bay {
namespace {

struct CityLane : BenchGame {
  Object* car = nullptr;
  CarCamera* camera = nullptr;

  CityLane() : BenchGame("camera-bench", {.ui = true}) {
    session.mode = GameMode::Free;
    engine->random().queue({0, 0});  // city map 0, its first start
    if (!engine->loadScene("free")) std::abort();
    car = engine->scene().find("Car_0");
    Object* cam = engine->scene().find("cam");
    camera = cam ? cam->getComponent<CarCamera>() : nullptr;
    if (!car || !camera) std::abort();
    // Across the lane, so the far view behind wants to stand inside the building there.
    car->transform().place(Vec3(-32, 0.3f, -226.8f), 0.0f);
    camera->mode = 2;
    engine->frame(1.0f / 60);
    camera->resetCamera();
    for (int i = 0; i < 60; ++i) engine->frame(1.0f / 60);
  }
};

void cameraCast(benchmark::State& state) {
  CityLane lane;
  // As the far view of the shipped car aims: 10.5 m behind, 4.8 m up, looking at half that height.
  const Vec3 look = lane.car->transform().position() + Vec3(0, 0.5f + 2.4f, 0);
  const Vec3 wanted = look - lane.car->transform().forward() * 10.5f + Vec3(0, 2.4f, 0);
  QueryFilter filter;
  filter.ignore = lane.car;
  filter.layers = layerBit(PhysicsLayer::Default);
  int hits = 0;
  for (auto _ : state) {
    RaycastHit hit;
    hits += lane.physics.sphereCast(look, CameraClearance::kRadius, wanted - look, glm::distance(wanted, look), &hit,
                                    filter);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit"] = double(hits) / double(state.iterations());
}
BENCHMARK(cameraCast)->Name("camera_cast_city_lane")->Unit(benchmark::kMicrosecond);

void cameraFade(benchmark::State& state) {
  CityLane lane;
  OccluderFade fade;
  const Vec3 eye = lane.camera->transform().position() - lane.car->transform().forward() * 8.0f;
  const Vec3 at = lane.car->transform().position() + Vec3(0, 0.5f, 0);
  for (auto _ : state) fade.update(lane.engine->scene(), lane.car, eye, at, 1.0f / 60);
  state.counters["faded"] = double(fade.faded().size());
  fade.clear();
}
BENCHMARK(cameraFade)->Name("camera_fade_city_lane")->Unit(benchmark::kMicrosecond);

// The list of what may fade is gathered again whenever objects come or go (traffic does).
void cameraFadeGather(benchmark::State& state) {
  CityLane lane;
  const Vec3 eye = lane.camera->transform().position() - lane.car->transform().forward() * 8.0f;
  const Vec3 at = lane.car->transform().position() + Vec3(0, 0.5f, 0);
  for (auto _ : state) {
    OccluderFade fade;
    fade.update(lane.engine->scene(), lane.car, eye, at, 1.0f / 60);
    fade.clear();
  }
}
BENCHMARK(cameraFadeGather)->Name("camera_fade_gather_city_lane")->Unit(benchmark::kMicrosecond);

void cameraLateFrame(benchmark::State& state) {
  CityLane lane;
  const bool clearance = state.range(0) != 0;
  for (auto _ : state) {
    if (clearance)
      lane.camera->onLateFrame();
    else
      lane.camera->VehicleCameraController::onLateFrame();
  }
  state.counters["pulled_in_m"] = clearance ? double(lane.camera->clearance().reach()) : 0.0;
}
BENCHMARK(cameraLateFrame)->Name("camera_late_frame_city_lane")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bay

BENCHMARK_MAIN();
