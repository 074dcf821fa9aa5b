// Bytes as a scene file, then as a template file: the loader must build the objects or refuse
// the file with a SceneDataError, and never crash, hang or leak what it built before refusing.
// The shipped templates are reachable, so references into real content are exercised too.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/host/engine.h"
#include "engine/host/engine_registry.h"
#include "engine/scene_data/scene_loader.h"
#include "game_registry.h"

namespace fs = std::filesystem;

namespace {

struct World {
  std::string content;
  bay::Log log;
  bay::Registry registry;
  std::unique_ptr<bay::Engine> engine;

  World() {
    char pattern[] = "/tmp/bayline-fuzz-scene-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    content = pattern;
    fs::create_directories(content + "/scenes");
    fs::create_directories(content + "/templates");
    // The shipped templates, by name, beside the one the input writes.
    for (const auto& entry : fs::directory_iterator(BAYLINE_CONTENT "/templates"))
      fs::create_symlink(entry.path(), content + "/templates/" + entry.path().filename().string());
    log.setEchoToStderr(false);
    bay::registerEngineTypes(registry);
    bay::registerGame(registry);
    bay::Engine::Options options;
    options.contentDir = content;
    engine = std::make_unique<bay::Engine>(options, registry, log, nullptr);
  }
  ~World() {
    std::error_code ec;
    fs::remove_all(content, ec);
  }
};

World& world() {
  static World w;
  return w;
}

void write(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  World& w = world();
  write(w.content + "/scenes/fuzz_input.json", data, size);
  write(w.content + "/templates/fuzz_input.json", data, size);
  // A fresh loader each time: its cache would otherwise keep the first input's file.
  bay::SceneLoader loader(w.content, w.registry, w.log);
  try {
    auto roots = loader.buildScene(w.engine->scene(), "fuzz_input");
  } catch (const bay::SceneDataError&) {}
  try {
    auto root = loader.buildTemplate(w.engine->scene(), bay::Template{"fuzz_input"});
  } catch (const bay::SceneDataError&) {}
  return 0;
}
