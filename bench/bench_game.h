// The shipped game for a benchmark that drives it in process: a fresh data folder in the
// temporary folder with the real settings store, the game's registry, physics, engine and
// subsystems, its art registered and the publisher started. The folder goes with it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/subsystems.h"
#include "engine/host/engine.h"
#include "engine/host/engine_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/store/sqlite_store.h"
#include "game/art/game_art.h"
#include "game/game_registry.h"
#include "game_content.h"
#include "platform/log.h"

namespace bay {

struct BenchGame {
  std::string dataDir;
  Log log;
  std::unique_ptr<Store> store;
  Registry registry;
  PhysicsWorld physics;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Subsystems> subsystems;

  // `name` names the data folder; `parts` gets the physics filled in; `prepare` runs once the
  // store and the registry are there, before the engine is made (stored settings, presets).
  BenchGame(const std::string& name, Subsystems::Options parts, const std::function<void(BenchGame&)>& prepare = {}) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("bayline-" + name + "-XXXXXX")).string();
    dataDir = mkdtemp(pattern.data());
    log.setEchoToStderr(false);
    store = SqliteStore::open(dataDir + "/settings.db", log);
    registerEngineTypes(registry);
    registerGame(registry);
    if (prepare) prepare(*this);
    Engine::Options options;
    options.contentDir = gameContent().string();
    engine = std::make_unique<Engine>(options, registry, log, store.get());
    parts.physics = &physics;
    subsystems = std::make_unique<Subsystems>(*engine, parts);
    registerGameArt(engine->audio());
    startGame(engine->publisher());
  }
  ~BenchGame() {
    subsystems.reset();
    engine.reset();
    std::filesystem::remove_all(dataDir);
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;
};

}  // namespace bay
