#include "app/app.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/command_line.h"
#include "app/content_dir.h"
#include "app/data_dir.h"
#include "app/desktop_loop.h"
#include "engine/automation/script_runner.h"
#include "engine/core/engine.h"
#include "engine/core/engine_registry.h"
#include "engine/store/sqlite_store.h"
#include "game/game_registry.h"

#ifndef BAYLINE_VERSION
#define BAYLINE_VERSION "dev"
#endif

namespace bay {

namespace {

int runScript(Engine& engine, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "bayline: can't read scenario \"" << path << "\"\n";
    return 2;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  ScriptRunner runner(engine, std::cout, std::cerr);
  return runner.run(ss.str(), path);
}

}  // namespace

int runApp(int argc, char** argv) {
  CommandLine cl;
  std::string error;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!parseCommandLine(args, cl, error)) {
    std::cerr << "bayline: " << error << "\n" << usageText();
    return 2;
  }
  if (cl.help) {
    std::cout << usageText();
    return 0;
  }
  if (cl.version) {
    std::cout << "bayline " << BAYLINE_VERSION << "\n";
    return 0;
  }

  std::string dataDir = resolveDataDir(cl.dataDir, error);
  if (dataDir.empty()) {
    std::cerr << "bayline: " << error << "\n";
    return 1;
  }
  Log log;
  if (!log.openFile(dataDir + "/bayline.log")) log.warn("can't write the log file in " + dataDir);
  std::unique_ptr<SqliteStore> store = SqliteStore::open(dataDir + "/settings.db", log);

  Registry registry;
  registerEngineTypes(registry);
  registerGame(registry);
  Engine::Options options;
  options.contentDir = resolveContentDir(cl.contentDir, argc > 0 ? argv[0] : nullptr);
  options.seed = cl.seed;
  Engine engine(options, registry, log, store.get());
  startGame(engine.publisher());

  if (!engine.loadScene(cl.scene)) {
    std::cerr << "bayline: can't start: the first scene \"" << cl.scene << "\" did not load (see the log above)\n";
    return 1;
  }
  if (!cl.script.empty()) return runScript(engine, cl.script);
  if (cl.headless) {
    const float dt = 1.0f / 60.0f;
    for (std::uint64_t i = 0; !cl.frames || i < *cl.frames; ++i) engine.frame(dt);
    return 0;
  }
  return runDesktop(engine, cl.width ? cl.width : 1280, cl.height ? cl.height : 720);
}

}  // namespace bay
