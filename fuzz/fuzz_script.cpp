// Bytes as a scenario: every line is tokenized and compiled against the real command table and
// the game's registry, as a run does before its first step. A line either compiles or is
// refused with a ScriptSyntaxError naming its file and line; nothing runs.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "engine/automation/script.h"
#include "engine/automation/script_command.h"
#include "engine/automation/script_context.h"
#include "engine/host/engine.h"
#include "engine/host/engine_registry.h"
#include "game_registry.h"

namespace {

struct World {
  bay::Log log;
  bay::Registry registry;
  std::unique_ptr<bay::Engine> engine;
  World() {
    log.setEchoToStderr(false);
    bay::registerEngineTypes(registry);
    bay::registerGame(registry);
    bay::Engine::Options options;
    options.contentDir = "/nonexistent";  // compiling reads no content
    engine = std::make_unique<bay::Engine>(options, registry, log, nullptr);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World w;
  const std::string source(reinterpret_cast<const char*>(data), size);
  std::ostringstream out;
  bay::ScriptContext ctx(*w.engine, out);
  try {
    const std::vector<bay::ScriptLine> lines = bay::tokenizeScript(source, "fuzz.scn");
    for (const bay::ScriptLine& line : lines) {
      if (line.words.empty()) __builtin_trap();  // blank lines are left out
      bay::ScriptStep step = bay::compileScriptLine(ctx, line, "fuzz.scn");
      if (!step) __builtin_trap();
    }
  } catch (const bay::ScriptSyntaxError& e) {
    if (std::string(e.what()).rfind("fuzz.scn:", 0) != 0) __builtin_trap();  // must name where
  }
  return 0;
}
